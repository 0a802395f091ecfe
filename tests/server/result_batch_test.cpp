// A batch of result reports booked at once must end exactly as booking its reports one by one:
// the same outcome for each, the same balances, counters, months, rank keys, result log and
// session pace. Each case books the same reports on two fresh stores, at once on one and one by
// one on the other, and compares everything they hold.
#include <gmock/gmock.h>

#include "accounts/session_token.h"
#include "reports/batch_booking.h"
#include "reports/single_booking.h"
#include "support/service_test.h"

namespace matgo::test {
namespace {

constexpr std::int64_t kDay = 24 * 60 * 60;

struct Player {
    std::string name;
    std::string balance = "100000";
    bool blocked = false;
};

struct Session {
    std::string token;
    std::size_t player;      // index in the players
    std::int64_t expiresIn;  // seconds from the batch's moment
};

std::string describe(const ReportOutcome& outcome) {
    if (const auto* a = std::get_if<AccountRow>(&outcome)) {
        return "booked " + a->balance + " " + std::to_string(a->wins) + "/" +
               std::to_string(a->losses) + "/" + std::to_string(a->draws) + "/" +
               std::to_string(a->missionWins);
    }
    if (const auto* refused = std::get_if<ResultRefused>(&outcome)) {
        return "refused " + refused->message;
    }
    return std::get<SessionRefusal>(outcome) == SessionRefusal::TooSoon ? "too soon" : "no session";
}

class ResultBatchTest : public ServiceTest {
  protected:
    void SetUp() override {
        ServiceTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        std::string whyNot;
        alone_ = RunningService::start(GetParam(), whyNot, settings());
        ASSERT_TRUE(alone_) << whyNot;
    }
    void TearDown() override {
        alone_.reset();
        ServiceTest::TearDown();
    }

    std::int64_t start() { return service().now(); }

    // The same players and sessions in both stores; every session signed in at the start.
    void seed(const std::vector<Player>& players, const std::vector<Session>& sessions) {
        for (RunningService* store : {&service(), alone_.get()}) {
            store->db().transact(TxMode::Write, [&](SqlTransaction& tx) {
                for (const Player& p : players) {
                    NewAccount account{p.name, "no password"};
                    account.balance = p.balance;
                    ASSERT_TRUE(Accounts_Create(tx, account, start()));
                    tx.run("UPDATE accounts SET blocked = $2 WHERE name = $1",
                           {p.name, std::int64_t{p.blocked}});
                }
                for (const Session& s : sessions) {
                    tx.run(
                        "INSERT INTO sessions (token_hash, account_id, expires_at, "
                        "last_result_at) SELECT $1, id, $2, $3 FROM accounts WHERE name = $4",
                        {SessionToken_Hash(s.token), start() + s.expiresIn, start(),
                         players.at(s.player).name});
                }
            });
        }
    }

    // Books the reports at once in the test's store and one by one in the other, and expects
    // the same outcomes and the same stored figures; returns the outcomes.
    std::vector<std::string> bookBothWays(const std::vector<ResultReport>& reports,
                                          const ReportRules& rules,
                                          const StatementLimits& limits = {}) {
        std::vector<std::string> together;
        service().db().transact(TxMode::Write, [&](SqlTransaction& tx) {
            together.clear();
            for (const ReportOutcome& outcome :
                 ResultBatch_Book(tx, service().db().dialect(), reports, rules, limits)) {
                together.push_back(describe(outcome));
            }
        });
        std::vector<std::string> oneByOne;
        for (const ResultReport& report : reports) {
            alone_->db().transact(TxMode::Write, [&](SqlTransaction& tx) {
                oneByOne.push_back(
                    describe(ResultReport_Book(tx, alone_->db().dialect(), report, rules)));
            });
        }
        EXPECT_EQ(together, oneByOne);
        for (const char* table : kTables) {
            EXPECT_EQ(dump(service(), table), dump(*alone_, table)) << table;
        }
        return together;
    }

    static constexpr const char* kTables[] = {
        "SELECT id, name, balance, wins, losses, draws, mission_wins FROM accounts ORDER BY id",
        "SELECT account_id, month, wins, losses, draws, mission_wins, money_won, rank_key "
        "FROM monthly_stats ORDER BY account_id, month",
        "SELECT id, account_id, reported_at, outcome, amount, mission, balance_after "
        "FROM results ORDER BY id",
        "SELECT token_hash, last_result_at FROM sessions ORDER BY token_hash",
    };

    static std::vector<SqlRow> dump(RunningService& store, const char* sql) {
        return Database_Transact(store.db(), TxMode::Read,
                                 [&](SqlTransaction& tx) { return tx.run(sql); });
    }

    ResultReport report(const std::string& token, const std::string& name, char outcome,
                        const std::string& amount, std::int64_t at, bool mission = false) {
        ResultPayload payload{"107", name, outcome, amount, mission};
        return {payload, token.empty() ? std::nullopt : std::optional(token), start() + at};
    }

  private:
    std::unique_ptr<RunningService> alone_;
};

TEST_P(ResultBatchTest, ReportsOfOneSessionAndOneAccountBookInOrder) {
    seed({{"kim"}, {"lee", "500"}, {"park", "100000", true}}, {{"kim-a", 0, kDay},
                                                               {"kim-b", 0, kDay},
                                                               {"lee", 1, kDay},
                                                               {"lee-old", 1, 10},
                                                               {"park", 2, kDay}});
    const std::int64_t nextMonth = 20 * kDay;
    const std::vector<ResultReport> reports = {
        report("kim-a", "kim", 'W', "500", 30),
        report("kim-a", "kim", 'W', "500", 40),      // 10 s after the last of its session
        report("kim-b", "kim", 'L', "-100400", 41),  // the other session of the account
        report("lee", "lee", 'L', "-400", 42),
        report("kim-a", "kim", 'L', "-200", 55),       // more than the 100 left
        report("kim-a", "kim", 'W', "300", 56, true),  // paced from the last booked one
        report("kim-a", "kim", 'D', "0", 80, true),    // a mission in a draw
        report("lee", "lee", 'W', "1000001", 90),      // more than a hand can win
        report("kim-a", "lee", 'W', "100", 91),        // another player's session
        report("lee-old", "lee", 'W', "100", 92),      // expired
        report("park", "park", 'W', "100", 93),        // blocked
        report("", "kim", 'W', "100", 94),             // no cookie
        report("nobody", "kim", 'W', "100", 95),       // no such session
        report("kim-b", "kim", 'W', "700", nextMonth),
        report("kim-a", "kim", 'L', "-50", nextMonth + 30),
        report("lee", "lee", 'D', "0", nextMonth + 31),
    };
    // The session checks see the sessions as they are at the start; the months differ.
    const ReportRules paced{start() + 60, 20};
    const auto outcomes = bookBothWays(reports, paced);
    EXPECT_THAT(outcomes,
                ::testing::ElementsAre(
                    "booked 100500 1/0/0/0", "too soon", "booked 100 1/1/0/0", "booked 100 0/1/0/0",
                    ::testing::StartsWith("refused"), "booked 400 2/1/0/1",
                    ::testing::StartsWith("refused"), ::testing::StartsWith("refused"),
                    "no session", "no session", "no session", "no session", "no session",
                    "booked 1100 3/1/0/1", "booked 1050 3/2/0/1", "booked 100 0/1/1/0"));
}

TEST_P(ResultBatchTest, WithoutAPaceEveryPlausibleReportOfASessionBooks) {
    seed({{"kim"}}, {{"kim", 0, kDay}});
    const std::vector<ResultReport> reports = {
        report("kim", "kim", 'W', "500", 1), report("kim", "kim", 'L', "-100600", 1),
        report("kim", "kim", 'L', "-100000", 1), report("kim", "kim", 'W', "9", 2, true)};
    EXPECT_THAT(bookBothWays(reports, {start(), 0}),
                ::testing::ElementsAre("booked 100500 1/0/0/0", ::testing::StartsWith("refused"),
                                       "booked 500 1/1/0/0", "booked 509 2/1/0/1"));
}

// Many accounts in one batch, their reports interleaved; on SQLite written in statements of every
// size down to one row each (PostgreSQL writes each table in one statement over arrays).
TEST_P(ResultBatchTest, ABatchOfManyAccountsBooksInStatementsOfAnySize) {
    constexpr int kPlayers = 40;
    std::vector<Player> players;
    std::vector<Session> sessions;
    for (int p = 0; p < kPlayers; ++p) {
        players.push_back({"player" + std::to_string(p), std::to_string(1000 + 37 * p)});
        sessions.push_back({"token" + std::to_string(p), static_cast<std::size_t>(p), kDay});
    }
    seed(players, sessions);
    const StatementLimits limits[] = {{}, {13, 500}, {32766, 3}, {8, 1}};
    for (std::size_t round = 0; round < std::size(limits); ++round) {
        std::vector<ResultReport> reports;
        for (int n = 0; n < 3; ++n) {
            for (int p = 0; p < kPlayers; ++p) {
                const int amount = (p + n + static_cast<int>(round)) % 3 == 0 ? -3000 : 250 + p;
                reports.push_back(report("token" + std::to_string(p), players[p].name,
                                         amount < 0 ? 'L' : 'W', std::to_string(amount),
                                         static_cast<std::int64_t>(round) * kDay * 12 + n));
            }
        }
        const auto outcomes = bookBothWays(reports, {start(), 0}, limits[round]);
        // Losses run some balances dry: both kinds of outcome are in every batch.
        const auto booked = std::count_if(outcomes.begin(), outcomes.end(),
                                          [](const auto& o) { return o.starts_with("booked"); });
        EXPECT_GT(booked, kPlayers) << round;
        EXPECT_LT(booked, static_cast<std::ptrdiff_t>(reports.size())) << round;
    }
}

MATGO_ON_BOTH_BACKENDS(ResultBatchTest);

}  // namespace
}  // namespace matgo::test
