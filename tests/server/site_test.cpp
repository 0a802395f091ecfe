// The site a player visits outside the game: one stylesheet and web font, a header on every
// page, links that all lead somewhere, one way of writing money and months, the full-size
// ranking and the player's own page.
#include <gmock/gmock.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>

#include "base/calendar.h"
#include "reports/ranking.h"
#include "site/html.h"
#include "site/pages.h"
#include "support/account_probe.h"
#include "support/service_test.h"

namespace matgo::test {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

// The path a relative link on the page at `from` leads to, without its query.
std::string resolve(const std::string& from, const std::string& link) {
    std::string path = from.substr(0, from.rfind('/') + 1) + link.substr(0, link.find('?'));
    std::vector<std::string> parts;
    std::size_t start = 1;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) {
                parts.pop_back();
            }
        } else if (part != "." && !part.empty()) {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string resolved;
    for (const std::string& part : parts) {
        resolved += "/" + part;
    }
    const bool folder = path.ends_with('/') && !resolved.empty();
    return resolved.empty() ? "/" : resolved + (folder ? "/" : "");
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class SiteTest : public ServiceTest {
  protected:
    httplib::Result get(const std::string& path) { return service().client()->Get(path); }

    std::string page(const std::string& path) {
        const httplib::Result result = get(path);
        EXPECT_TRUE(result && result->status == 200) << path;
        return result ? result->body : std::string();
    }

    httplib::Result post(const std::string& path, const httplib::Params& fields) {
        return service().client()->Post(path, fields);
    }

    // Sets the user's figures of this month as the result reports would have.
    void playedThisMonth(const std::string& name, int wins, int losses, const std::string& won) {
        service().db().transact(TxMode::Write, [&](SqlTransaction& tx) {
            tx.run(
                "INSERT INTO monthly_stats (account_id, month, wins, losses, draws, money_won) "
                "SELECT id, $2, $3, $4, 0, $5 FROM accounts WHERE name = $1",
                {name, Calendar_Month(service().now()), std::int64_t{wins}, std::int64_t{losses},
                 won});
            Ranking_FillKeys(tx);
        });
    }

    std::string monthText() { return Page_MonthText(Calendar_Month(service().now())); }
};

TEST(SiteRoot, IsReachedFromEveryFolderDepth) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/", "./"},
        {"/ranking", "./"},
        {"/member/", "../"},
        {"/member/join", "../"},
        {"//today/gostop.asp", "../"},
        {"/a/b/c", "../../"},
    };
    for (const auto& [path, root] : cases) {
        EXPECT_EQ(Html_RootOf(path), root) << path;
        EXPECT_EQ(resolve(path, root), "/") << path;
    }
}

TEST(SiteMonth, IsWrittenTheKoreanWay) {
    EXPECT_EQ(Page_MonthText("2026-12"), "2026년 12월");
    EXPECT_EQ(Page_MonthText("2027-01"), "2027년 1월");
}

// Follows every link and address from the home page: each leads to a page that answers, and
// every page of the site has the header with the game's name and the one stylesheet.
TEST_P(SiteTest, EveryLinkOfTheSiteLeadsToAPage) {
    service().addUser("player", "password");
    playedThisMonth("player", 3, 1, "12000");
    const std::regex link(R"re((?:href|src|action)="([^"#:]*)")re");
    std::vector<std::string> queue = {"/",
                                      "/bye",
                                      "/ad/ad.asp",
                                      "/ad/login.asp",
                                      "/ad/web3.asp?sid=player",
                                      "/ad/result2.asp?sflag="};
    std::set<std::string> seen(queue.begin(), queue.end());
    while (!queue.empty()) {
        const std::string at = queue.back();
        queue.pop_back();
        const std::string html = page(at);
        if (html.find("<form") != std::string::npos || at == "/" || at == "/ranking") {
            EXPECT_THAT(html, AllOf(HasSubstr("class=\"brand\""), HasSubstr("site.css"))) << at;
        }
        for (std::sregex_iterator m(html.begin(), html.end(), link), end; m != end; ++m) {
            const std::string target = resolve(at, (*m)[1].str().empty() ? at : (*m)[1].str());
            if (target.ends_with(".css") || target.ends_with(".jpg") ||
                !seen.insert(target).second) {
                continue;
            }
            queue.push_back(target);
        }
    }
    for (const char* expected :
         {"/member/join", "/member/me", "/ranking", "/member/lost", "/member/topup", "/shop/items",
          "/contest", "/capture", "/today/gostop.asp"}) {
        EXPECT_TRUE(seen.contains(expected)) << expected;
    }
}

TEST_P(SiteTest, TheWayBackFromAMissingPageLeadsHome) {
    for (const std::string path : {"/member/nothing", "/member/", "/nothing", "/shop/a/b"}) {
        const httplib::Result result = get(path);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 404) << path;
        const std::smatch back = [&] {
            std::smatch m;
            std::regex_search(result->body, m, std::regex("href=\"([^\"]*)\">돌아가기"));
            return m;
        }();
        ASSERT_FALSE(back.empty()) << path;
        EXPECT_EQ(resolve(path, back[1].str()), "/") << path;
    }
}

TEST_P(SiteTest, ServesItsStylesheetAndTheShippedFont) {
    const httplib::Result css = get("/site.css");
    ASSERT_TRUE(css);
    EXPECT_EQ(css->get_header_value("Content-Type"), "text/css; charset=utf-8");
    EXPECT_THAT(css->body, AllOf(HasSubstr("@font-face"), HasSubstr("fonts/NanumGothic.ttf"),
                                 HasSubstr("fonts/NanumGothicBold.ttf")));
    const std::string fonts =
        std::string(std::getenv("MATGO_TEST_DATA")) + "/../../resources/fonts/";
    for (const std::string file :
         {"NanumGothic.ttf", "NanumGothicBold.ttf", "LICENSE-NanumGothic.txt"}) {
        const httplib::Result served = get("/fonts/" + file);
        ASSERT_TRUE(served) << file;
        EXPECT_TRUE(served->body == fileText(fonts + file)) << file;
    }
    EXPECT_EQ(get("/fonts/NanumGothic.ttf")->get_header_value("Content-Type"), "font/ttf");
    // The pages may use the stylesheet and font of their own site and nothing else.
    EXPECT_THAT(get("/")->get_header_value("Content-Security-Policy"),
                AllOf(HasSubstr("style-src 'self'"), HasSubstr("font-src 'self'"),
                      HasSubstr("default-src 'none'")));
}

TEST_P(SiteTest, MoneyAndMonthsAreWrittenOneWayEverywhere) {
    service().addUser("player", "password", "1234567");
    playedThisMonth("player", 2, 0, "1234567");
    const std::string money = "123만4567점";
    EXPECT_THAT(page("/ranking?name=player"), AllOf(HasSubstr(money), HasSubstr(monthText())));
    EXPECT_THAT(page("/ad/web3.asp?sid=player"), AllOf(HasSubstr(money), HasSubstr(monthText())));
    EXPECT_THAT(page("/ad/result2.asp?sflag="), HasSubstr(money));
    EXPECT_THAT(post("/member/me", {{"name", "player"}, {"password", "password"}})->body,
                AllOf(HasSubstr(money), HasSubstr(monthText())));
    EXPECT_THAT(page("/member/topup"), AllOf(HasSubstr("10만점까지"), Not(HasSubstr("100000"))));
    EXPECT_THAT(page("/contest"), HasSubstr(monthText()));
    for (const char* path : {"/", "/member/join", "/member/topup", "/member/me", "/member/lost",
                             "/shop/items", "/contest", "/capture", "/ranking", "/bye"}) {
        EXPECT_THAT(page(path), AllOf(Not(HasSubstr("십시요")),
                                      Not(HasSubstr(Calendar_Month(service().now())))))
            << path;
    }
}

TEST_P(SiteTest, TheFullRankingIsSeparateFromTheCompactPanel) {
    for (int i = 0; i < 20; ++i) {
        const std::string name = "player" + std::to_string(i);
        service().addUser(name, "password");
        playedThisMonth(name, i, 1, std::to_string(1000 * (i + 1)));
    }
    const std::string full = page("/ranking?name=player0");
    EXPECT_THAT(full, AllOf(HasSubstr("<th class=\"n\">순위</th><th>게임명</th>"),
                            HasSubstr("<tr class=\"me\"><td class=\"n\">20</td><td>player0"),
                            HasSubstr("class=\"brand\""), HasSubstr("player19")));
    EXPECT_THAT(page("/"), HasSubstr("href=\"ranking\""));
    const std::string panel = page("/ad/web3.asp?sid=player0");
    EXPECT_THAT(panel, AllOf(Not(HasSubstr("site.css")), Not(HasSubstr("<header")),
                             HasSubstr("player0님 20위"), HasSubstr("../ranking?name=player0")));
    // Ten rows: player19 .. player10.
    EXPECT_THAT(panel, AllOf(HasSubstr(">player10<"), Not(HasSubstr(">player9<"))));
}

TEST_P(SiteTest, TheRankingPanelTellsAPlayerNotYetRankedHowToGetThere) {
    service().addUser("newcomer", "password");
    const std::string how = "이번 달에 한 판을 마치면 순위에 오릅니다";
    EXPECT_THAT(page("/ad/web3.asp?sid=newcomer"),
                AllOf(HasSubstr("아직 기록이 없습니다"), HasSubstr("newcomer님, " + how)));
    service().addUser("player", "password");
    playedThisMonth("player", 1, 0, "700");
    service().advanceClock(kRankingKeepSeconds);
    EXPECT_THAT(page("/ad/web3.asp?sid=newcomer"),
                AllOf(HasSubstr("player<"), HasSubstr("newcomer님, " + how)));
    EXPECT_THAT(page("/ad/web3.asp?sid=player"),
                AllOf(HasSubstr("player님 1위"), Not(HasSubstr(how))));
    EXPECT_THAT(page("/ad/web3.asp?sid="), HasSubstr(">" + how));
}

TEST_P(SiteTest, TheMonthsBestShowsWinnersOnlyAndTheContestSaysWhoIsRanked) {
    service().addUser("winner", "password", "100000", false);
    service().addUser("loser", "password");
    service().addUser("even", "password");
    playedThisMonth("winner", 3, 0, "5000");
    playedThisMonth("loser", 0, 3, "-5000");
    playedThisMonth("even", 1, 1, "0");
    EXPECT_THAT(page("/ad/result2.asp?sflag="),
                AllOf(HasSubstr("winner"), Not(HasSubstr("loser")), Not(HasSubstr("even"))));
    // The winner never entered the contest and is ranked all the same, as the contest page says.
    EXPECT_THAT(page("/ranking"), AllOf(HasSubstr("winner"), HasSubstr("loser")));
    EXPECT_THAT(page("/contest"), HasSubstr("신청과 관계없이 이번 달에 게임을 한 모든 회원"));
    service().db().transact(TxMode::Write, [](SqlTransaction& tx) {
        tx.run("UPDATE monthly_stats SET money_won = '-1'");
        Ranking_FillKeys(tx);
    });
    service().advanceClock(kRankingKeepSeconds);
    EXPECT_THAT(page("/ad/result2.asp?sflag="), HasSubstr("아직 점수를 딴 회원이 없습니다"));
}

TEST_P(SiteTest, ThePlayersOwnPageShowsBalanceItemsAndTheMonth) {
    service().addUser("player", "password", "654321");
    playedThisMonth("player", 4, 2, "7000");
    service().db().transact(TxMode::Write, [](SqlTransaction& tx) {
        tx.run(
            "UPDATE items SET quantity = 3 WHERE item_index = 6 AND account_id = "
            "(SELECT id FROM accounts WHERE name = 'player')");
    });
    EXPECT_THAT(page("/member/me"), HasSubstr("type=\"password\""));
    const httplib::Result mine = post("/member/me", {{"name", "player"}, {"password", "password"}});
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->status, 200);
    EXPECT_THAT(mine->body,
                AllOf(HasSubstr("65만4321점"),
                      HasSubstr("점당 400점 아이템</td>"
                                "<td class=\"n\">3개"),
                      HasSubstr("4승 2패 0무"), HasSubstr("7000점"), HasSubstr("<b>1위</b>")));
    const httplib::Result refused = post("/member/me", {{"name", "player"}, {"password", "wrong"}});
    EXPECT_EQ(refused->status, 403);
    EXPECT_THAT(refused->body,
                AllOf(HasSubstr("비밀번호가 올바르지 않습니다"), Not(HasSubstr("4321"))));
}

TEST_P(SiteTest, FormsNeverTakeThePasswordFromTheAddress) {
    service().addUser("player", "password", "10", false);
    const std::string query = "?name=player&password=password";
    const httplib::Result me =
        service().client()->Post("/member/me" + query, "", "application/x-www-form-urlencoded");
    ASSERT_TRUE(me);
    EXPECT_EQ(me->status, 400);
    for (const std::string path : {"/member/topup", "/contest", "/shop/items"}) {
        const httplib::Result result = service().client()->Post(
            path + query + "&item=0&count=1", "x=1", "application/x-www-form-urlencoded");
        ASSERT_TRUE(result) << path;
        EXPECT_THAT(result->body, Not(HasSubstr("되었습니다"))) << path;
    }
    EXPECT_EQ(service().balanceOf("player"), "10");
    EXPECT_EQ(StoredCount(service(), "SELECT COUNT(*) FROM contest_entries"), 0);
}

MATGO_ON_BOTH_BACKENDS(SiteTest);

class LostPageTest : public SiteTest {
  protected:
    ServiceSettings settings() const override {
        ServiceSettings s = SiteTest::settings();
        s.operatorContact = "help@matgo.example <운영팀>";
        return s;
    }
};

TEST_P(LostPageTest, ShowsTheOperatorsContact) {
    EXPECT_THAT(page("/member/lost"), HasSubstr("help@matgo.example &lt;운영팀&gt;"));
}

TEST_P(SiteTest, TheLostPageSaysHowToAskWithoutAContact) {
    EXPECT_THAT(page("/member/lost"),
                AllOf(HasSubstr("운영자 연락처가 등록되어 있지 않습니다"), HasSubstr("문의해")));
}

MATGO_ON_BOTH_BACKENDS(LostPageTest);

}  // namespace
}  // namespace matgo::test
