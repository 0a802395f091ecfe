// The month's ranking from the kept rank keys: the same order and ranks as sorting the whole
// month, page by page and for a player's own line, kept right by every booked result, and at a
// hundred thousand players.
#include <gmock/gmock.h>

#include <algorithm>

#include "base/calendar.h"
#include "base/money_text.h"
#include "ranking_fixture.h"
#include "reports/ranking.h"
#include "site/ranking_board.h"
#include "store/schema.h"
#include "support/account_probe.h"
#include "support/service_test.h"

namespace matgo::test {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

// The whole month sorted: by money won, then wins, then name.
std::vector<RankEntry> sortedMonth(std::vector<RankEntry> entries) {
    // Money_Compare orders the decimal text numerically, including values beyond 64 bits. Larger
    // money comes first, then more wins, then names in byte order. For example, alice, Bob and bob
    // tie on 5000 and 3 wins, giving Bob, alice, bob because upper case sorts first.
    std::sort(entries.begin(), entries.end(), [](const RankEntry& a, const RankEntry& b) {
        if (const int money = Money_Compare(a.moneyWon, b.moneyWon); money != 0) {
            return money > 0;
        }
        return a.wins != b.wins ? a.wins > b.wins : a.name < b.name;
    });
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Ranks are 1-based positions, so no two entries share a rank.
        entries[i].rank = static_cast<std::int64_t>(i + 1);
    }
    return entries;
}

// One comparable line per entry, as rank, name, wins/losses/draws and money, e.g. "3 bob 3/2/0
// 5000".
std::string text(const RankEntry& e) {
    return std::to_string(e.rank) + " " + e.name + " " + std::to_string(e.wins) + "/" +
           std::to_string(e.losses) + "/" + std::to_string(e.draws) + " " + e.moneyWon;
}

std::vector<std::string> texts(const std::vector<RankEntry>& entries) {
    std::vector<std::string> lines;
    for (const RankEntry& e : entries) {
        lines.push_back(text(e));
    }
    return lines;
}

class RankingTest : public ServiceTest {
  protected:
    std::string month() { return Calendar_Month(service().now()); }

    template <typename Work>
    auto read(Work work) {
        // Runs work in a read transaction and returns its result.
        return Database_Transact(service().db(), TxMode::Read, work);
    }

    // Every month row as stored, without its rank.
    std::vector<RankEntry> storedMonth(const std::string& m) {
        // Rank is left 0 and rows come in whatever order the store gives; sortedMonth supplies
        // both.
        return read([&](SqlTransaction& tx) {
            std::vector<RankEntry> entries;
            for (const SqlRow& row : tx.run(
                     "SELECT a.name, s.wins, s.losses, s.draws, s.money_won FROM monthly_stats s "
                     "JOIN accounts a ON a.id = s.account_id WHERE s.month = $1",
                     {m})) {
                entries.push_back({0, Sql_Text(row, 0), Sql_Int(row, 1), Sql_Int(row, 2),
                                   Sql_Int(row, 3), Sql_Text(row, 4)});
            }
            return entries;
        });
    }

    std::vector<RankEntry> pagesOf(const std::string& m, std::int64_t rows) {
        std::vector<RankEntry> all;
        // Fetches pages at growing offsets until one comes back short, so a total that is a
        // multiple of rows ends on an empty page; 19 rows by 4 come as 4, 4, 4, 4, 3.
        for (std::int64_t offset = 0;; offset += rows) {
            const auto page =
                read([&](SqlTransaction& tx) { return Ranking_Page(tx, m, offset, rows); });
            all.insert(all.end(), page.begin(), page.end());
            if (static_cast<std::int64_t>(page.size()) < rows) {
                return all;
            }
        }
    }

    std::string page(const std::string& path) {
        const httplib::Result result = service().client()->Get(path);
        // A non-200 page is flagged but its body is still returned.
        EXPECT_TRUE(result && result->status == 200) << path;
        return result ? result->body : std::string();
    }
};

// Ties of money and of wins, gains and losses of every length, a zero, names that differ in case
// and script, and a second month: as a store kept before rank keys holds them.
struct MonthRow {
    std::string name;
    // An empty month stands for the service's current month.
    std::string month;
    int wins;
    int losses;
    std::string won;
};

// Money ranks as a number, not text: 다라's 1000 ranks above 가나's 999 despite fewer wins, and -1
// ranks above -9, -10, -999 and -1000. "_under" comes before "p10" on equal money and wins, since
// '_' sorts before 'p'.
const std::vector<MonthRow> kMixedMonths = {
    {"alice", "", 3, 1, "5000"},
    {"Bob", "", 3, 0, "5000"},
    {"bob", "", 3, 2, "5000"},
    {"carol", "", 4, 4, "5000"},
    {"가나", "", 1, 0, "999"},
    {"다라", "", 0, 1, "1000"},
    {"even", "", 2, 2, "0"},
    {"Even", "", 2, 2, "0"},
    {"zero", "", 0, 0, "0"},
    {"m1", "", 0, 1, "-1"},
    {"m9", "", 5, 9, "-9"},
    {"m10", "", 0, 1, "-10"},
    {"m999", "", 1, 3, "-999"},
    {"m1000", "", 0, 2, "-1000"},
    {"huge", "", 9, 0, "123456789012345678901234567890"},
    {"deep", "", 0, 99, "-5000000000000000000000"},
    {"p9", "", 1, 0, "9"},
    {"p10", "", 1, 0, "10"},
    {"_under", "", 1, 0, "10"},
    {"alice", "2026-01", 1, 0, "7000000"},
    {"deep", "2026-01", 2, 0, "100"},
    {"older", "2026-01", 0, 1, "-100"},
};

TEST_P(RankingTest, PagesAndOwnLinesEqualTheWholeMonthSorted) {
    service().db().transact(TxMode::Write, [&](SqlTransaction& tx) {
        for (const MonthRow& row : kMixedMonths) {
            NewAccount account;
            account.name = row.name;
            account.passwordHash = "!";
            Accounts_Create(tx, account, 0);
            // The INSERT … SELECT finds the account just created by its name.
            tx.run(
                "INSERT INTO monthly_stats (account_id, month, wins, losses, money_won) "
                "SELECT id, $2, $3, $4, $5 FROM accounts WHERE name = $1",
                {row.name, row.month.empty() ? month() : row.month, std::int64_t{row.wins},
                 std::int64_t{row.losses}, row.won});
        }
    });
    // Months written into the store by hand rank once the service opens it again.
    Schema_Migrate(service().db());
    // 2025-12 has no rows, so both the pages and the expected list are empty there.
    for (const std::string& m : {month(), std::string("2026-01"), std::string("2025-12")}) {
        const std::vector<RankEntry> expected = sortedMonth(storedMonth(m));
        // Page sizes of 1, 4, 7 and 100 split the month differently, so a boundary that skips or
        // repeats a row would show.
        for (const std::int64_t rows : {1, 4, 7, 100}) {
            EXPECT_EQ(texts(pagesOf(m, rows)), texts(expected)) << m << " by " << rows;
        }
        for (const RankEntry& e : expected) {
            const auto own = read([&](SqlTransaction& tx) { return Ranking_Own(tx, m, e.name); });
            ASSERT_TRUE(own) << e.name;
            EXPECT_EQ(text(*own), text(e));
        }
    }
    // "older" has a row only in 2026-01, so it has no own line this month; an unknown name has
    // none either.
    EXPECT_FALSE(read([&](SqlTransaction& tx) { return Ranking_Own(tx, month(), "older"); }));
    EXPECT_FALSE(read([&](SqlTransaction& tx) { return Ranking_Own(tx, month(), "nobody"); }));
}

// Results booked by the game keep each month row's rank key equal to its figures, so the
// ranking stays the whole month sorted; the pages show a booked result within seconds.
TEST_P(RankingTest, BookedResultsKeepTheRankingRight) {
    const std::vector<std::string> names = {"first", "second", "third"};
    std::vector<GameClient> games;
    for (const std::string& name : names) {
        games.push_back(SignedIn(service(), name, "100000000"));
    }
    const std::vector<std::tuple<int, std::string, std::string>> reports = {
        {0, "W", "500"},     {1, "W", "500"}, {2, "L", "-300"},     {1, "D", "0"}, {0, "L", "-500"},
        {2, "W", "1000000"}, {1, "W", "7"},   {2, "L", "-1000000"}, {0, "W", "0"}, {1, "L", "-507"},
    };
    for (const auto& [player, outcome, amount] : reports) {
        // After each booked report, the ranking read two rows a page must equal the sorted month,
        // and every rank_key must equal Ranking_Key of its row's money, wins and name.
        ASSERT_THAT(games[player].report(names[player], outcome, amount), HasSubstr("SOK|"));
        EXPECT_EQ(texts(pagesOf(month(), 2)), texts(sortedMonth(storedMonth(month()))));
        const auto keys = read([](SqlTransaction& tx) {
            return tx.run(
                "SELECT s.rank_key, s.money_won, s.wins, a.name FROM monthly_stats s "
                "JOIN accounts a ON a.id = s.account_id");
        });
        for (const SqlRow& row : keys) {
            EXPECT_EQ(Sql_Text(row, 0),
                      Ranking_Key(Sql_Text(row, 1), Sql_Int(row, 2), Sql_Text(row, 3)));
        }
    }
    // first and second: 2 wins, 0 net (by name); third: 1 win, -300 net.
    service().advanceClock(kRankingKeepSeconds);
    EXPECT_THAT(page("/ad/web3.asp?sid=third"), HasSubstr("third님 3위 1승 2패 0무"));
    games[2].report("third", "W", "1000");
    EXPECT_THAT(page("/ad/web3.asp?sid=third"), HasSubstr("third님 3위"));  // still remembered
    service().advanceClock(kRankingKeepSeconds);
    EXPECT_THAT(page("/ad/web3.asp?sid=third"), HasSubstr("third님 1위 2승 2패 0무"));
}

TEST_P(RankingTest, TheFullRankingIsPagedWithThePlayersOwnLine) {
    // 250 players make three pages of 100: page 1 ends at rank 100 and links to page 2.
    bench::RankingFixture_Add(service().db(), month(), 250);
    const std::vector<RankEntry> expected = sortedMonth(storedMonth(month()));
    const std::string fifth = expected[4].name;
    const std::string first = page("/ranking");
    EXPECT_THAT(first, AllOf(HasSubstr("<td class=\"n rank\">100</td><td class=\"name\">" +
                                       expected[99].name),
                             Not(HasSubstr(expected[100].name)), Not(HasSubstr("앞 100명")),
                             HasSubstr("href=\"ranking?page=2\"")));
    // Asking for the fifth player on page 2 shows their line marked "me" above ranks 101 onward,
    // with links to pages 1 and 3 carrying the name and & written as &amp;.
    const std::string second = page("/ranking?page=2&name=" + fifth);
    EXPECT_THAT(
        second,
        AllOf(HasSubstr("<b>5위</b>"),
              HasSubstr("<tr class=\"me\"><td class=\"n rank\">5</td><td class=\"name\">" + fifth),
              HasSubstr("<td class=\"n rank\">101</td><td class=\"name\">" + expected[100].name),
              HasSubstr("href=\"ranking?page=1&amp;name=" + fifth + "\""),
              HasSubstr("href=\"ranking?page=3&amp;name=" + fifth + "\"")));
    EXPECT_LT(second.find(fifth), second.find(expected[100].name));
    const std::string last = page("/ranking?page=3");
    // Page 3 ends at rank 250 and offers no next link.
    EXPECT_THAT(last, AllOf(HasSubstr("<td class=\"n rank\">250</td><td class=\"name\">" +
                                      expected[249].name),
                            Not(HasSubstr("다음 100명"))));
    // A page past the end reads as empty, and a page that is not a number falls back to the first
    // page.
    EXPECT_THAT(page("/ranking?page=9"), HasSubstr("이 쪽에는 순위가 없습니다"));
    EXPECT_THAT(page("/ranking?page=x"), HasSubstr("<td class=\"n rank\">1</td>"));
}

// A hundred thousand players, written in bulk: the top of the ranking, a page deep inside it and
// players' own ranks are those of the whole month sorted.
TEST_P(RankingTest, AHundredThousandPlayersAreRankedRight) {
    constexpr std::int64_t kPlayers = 100000;
    bench::RankingFixture_Add(service().db(), month(), kPlayers);
    std::vector<bench::RankedPlayer> players;
    for (std::int64_t i = 0; i < kPlayers; ++i) {
        // RankingFixture_Player(i) gives player i's figures, so the expected order is built in
        // memory rather than read from the store.
        players.push_back(bench::RankingFixture_Player(i));
    }
    std::sort(players.begin(), players.end(), [](const auto& a, const auto& b) {
        // Negating money and wins turns the tuple's ascending order into money and wins
        // descending, with names ascending.
        return std::tuple(-a.moneyWon, -a.wins, a.name) < std::tuple(-b.moneyWon, -b.wins, b.name);
    });
    const auto expectedAt = [&](std::int64_t offset, std::int64_t rows) {
        std::vector<std::string> lines;
        for (std::int64_t i = offset; i < offset + rows; ++i) {
            const auto& p = players[i];
            // Expected lines carry rank i + 1 and draws 0.
            lines.push_back(text({i + 1, p.name, p.wins, p.losses, 0, std::to_string(p.moneyWon)}));
        }
        return lines;
    };
    // The top page, a page deep inside, and the last 15 rows ending exactly at the
    // hundred-thousandth.
    for (const auto& [offset, rows] :
         {std::pair<std::int64_t, std::int64_t>{0, 100}, {54321, 20}, {kPlayers - 15, 15}}) {
        EXPECT_EQ(texts(read(
                      [&](SqlTransaction& tx) { return Ranking_Page(tx, month(), offset, rows); })),
                  expectedAt(offset, rows))
            << offset;
    }
    // Own ranks are checked at both ends and at points in between.
    for (const std::int64_t rank : {1, 2, 777, 50000, 99999, 100000}) {
        const std::string& name = players[rank - 1].name;
        const auto own = read([&](SqlTransaction& tx) { return Ranking_Own(tx, month(), name); });
        ASSERT_TRUE(own) << name;
        EXPECT_EQ(own->rank, rank) << name;
    }
    const std::string& last = players.back().name;
    // The last player's ranking page shows own rank 100000 and still lists the top player's line.
    EXPECT_THAT(page("/ranking?name=" + last),
                AllOf(HasSubstr("<b>100000위</b>"),
                      HasSubstr("<td class=\"name\">" + players.front().name)));
    EXPECT_THAT(page("/ad/web3.asp?sid=" + last), HasSubstr(last + "님 100000위"));
    // The result panel lists the fifth-ranked player.
    EXPECT_THAT(page("/ad/result2.asp?sflag="), HasSubstr(players[4].name));
}

MATGO_ON_BOTH_BACKENDS(RankingTest);

}  // namespace
}  // namespace matgo::test
