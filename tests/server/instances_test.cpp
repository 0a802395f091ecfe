// Two instances of the real service on one PostgreSQL store behind the repository's nginx site:
// whatever decides money or access holds across them. A session signed in on one books on the
// other, and one report sent to both is booked once; a login lock, the failed-login, sign-up
// and upload limits reached through one hold on the other; the ranking and the player's page
// read the same whichever answers; and an instance killed under load loses no acknowledged
// report while nginx moves its clients to the other.
#include <gmock/gmock.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include "accounts/accounts.h"
#include "accounts/password_hash.h"
#include "base/calendar.h"
#include "online/wire_codec.h"
#include "support/game_client.h"
#include "support/jpeg_sample.h"
#include "support/nginx_front.h"
#include "support/server_process.h"
#include "support/service_test.h"

namespace matgo::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using namespace std::chrono_literals;

constexpr int kShiftKey = 3;
constexpr const char* kPassword = "password";
constexpr int kSecondsPerHand = 2;
constexpr const char* kTooSoon = "ER|한 판의 결과가 너무 빨리 보고되었습니다|";

class InstancesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (access(kNginx, X_OK) != 0) {
            GTEST_SKIP() << "nginx is not installed (scripts/install-deps.sh installs it)";
        }
        std::string whyNot;
        const auto server = ScratchPostgres_Server(whyNot);
        schema_ = server ? PostgresSchema::create(*server, whyNot) : nullptr;
        if (!schema_) {
            GTEST_SKIP() << whyNot;
        }
        db_ = Database_Open(schema_->connectionString(), 2);
        addUsers({"alice", "bob", "carol"});
        const std::vector<std::string> options = {"--min-seconds-per-hand",
                                                  std::to_string(secondsPerHand()),
                                                  "--trusted-proxy",
                                                  "127.0.0.1",
                                                  "--threads",
                                                  "4"};
        for (auto& instance : instances_) {
            instance = std::make_unique<ServerProcess>(schema_->connectionString(), options);
        }
        front_ = std::make_unique<NginxFront>(
            std::vector<int>{instances_[0]->port(), instances_[1]->port()});
        ASSERT_TRUE(front_->ready(whyNot)) << whyNot;
    }

    // Two seconds, so that one report sent to both instances is refused as too soon even when
    // one of them takes it up to a second later than the other (a loaded machine).
    virtual int secondsPerHand() const { return kSecondsPerHand; }

    void addUsers(const std::vector<std::string>& names) {
        NewAccount account;
        account.passwordHash = PasswordHasher().hash(kPassword);
        db_->transact(TxMode::Write, [&](SqlTransaction& tx) {
            for (const std::string& name : names) {
                account.name = name;
                Accounts_Create(tx, account, 0);
            }
        });
    }

    AccountRow stored(const std::string& name) {
        return Database_Transact(*db_, TxMode::Read, [&](SqlTransaction& tx) {
            return *Accounts_FindByName(tx, db_->dialect(), name, false);
        });
    }

    std::int64_t count(const std::string& sql, const std::vector<SqlValue>& values = {}) {
        return Database_Transact(*db_, TxMode::Read, [&](SqlTransaction& tx) {
            return Sql_Int(tx.run(sql, values).at(0), 0);
        });
    }

    int port(int instance) const { return instances_[instance]->port(); }
    GameClient game(int instance) const { return GameClient(port(instance), kShiftKey); }

    std::unique_ptr<PostgresSchema> schema_;
    std::unique_ptr<Database> db_;
    std::unique_ptr<ServerProcess> instances_[2];
    std::unique_ptr<NginxFront> front_;
};

// A session's reports may come one hand-time after its login or its last booked report: waits
// that long, and until the clock is early in a second, so that requests sent together fall in
// the same second.
void waitForTheNextHand() {
    std::this_thread::sleep_for(std::chrono::seconds(kSecondsPerHand) + 50ms);
    for (;;) {
        const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
        const auto inSecond =
            sinceEpoch - std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
        if (inSecond > 100ms && inSecond < 400ms) {
            return;
        }
        std::this_thread::sleep_for(20ms);
    }
}

// The body of the game's login sent from the loopback source address straight to the port.
std::string loginFrom(const std::string& source, int port, const std::string& name,
                      const std::string& password) {
    const std::string reply = Exchange(
        source, port,
        FormPost(kLoginPath,
                 "sdata=" + Net_Encode(name + "|" + password + "|001|", kShiftKey).value()));
    const std::size_t body = reply.find("\r\n\r\n");
    return body == std::string::npos ? reply : reply.substr(body + 4);
}

// Runs each piece of work on a thread of its own, all let go at once.
void together(const std::vector<std::function<void()>>& work) {
    std::atomic<std::size_t> waiting{work.size()};
    std::vector<std::thread> threads;
    for (const auto& piece : work) {
        threads.emplace_back([&waiting, &piece] {
            for (--waiting; waiting > 0;) {
                std::this_thread::yield();
            }
            piece();
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

TEST_F(InstancesTest, ASessionBooksOnEitherInstanceAndOneReportSentToBothIsBookedOnce) {
    GameClient first = game(0);
    ASSERT_THAT(first.login("alice", kPassword), HasSubstr("|alice|"));
    waitForTheNextHand();
    GameClient second = game(1);
    second.setCookie(first.cookie());
    EXPECT_THAT(second.report("alice", "W", "700"), StartsWith("SOK|100700|"));

    for (int round = 0; round < 2; ++round) {
        waitForTheNextHand();
        std::vector<std::string> replies(2);
        const auto sendTo = [&](int instance) {
            return [&, instance] {
                GameClient client = game(instance);
                client.setCookie(first.cookie());
                replies[instance] = client.report("alice", "W", "100");
            };
        };
        together({sendTo(0), sendTo(1)});
        const std::string booked = "SOK|" + std::to_string(100800 + 100 * round) + "|";
        EXPECT_THAT(replies, ::testing::UnorderedElementsAre(StartsWith(booked), kTooSoon))
            << round;
    }
    EXPECT_EQ(stored("alice").balance, "100900");
    EXPECT_EQ(count("SELECT COUNT(*) FROM results"), 3);
}

TEST_F(InstancesTest, LocksAndLimitsReachedThroughOneInstanceHoldOnTheOther) {
    // Wrong passwords from one address lock the account for that address on both.
    std::string reply;
    for (int i = 0; i < 5; ++i) {
        reply = loginFrom("127.0.0.2", port(i % 2), "alice", "wrong");
    }
    EXPECT_THAT(reply, ::testing::AllOf(StartsWith("ER|"), ::testing::EndsWith("|1")));
    for (int instance = 0; instance < 2; ++instance) {
        EXPECT_THAT(loginFrom("127.0.0.2", port(instance), "alice", kPassword),
                    ::testing::AllOf(StartsWith("ER|"), ::testing::EndsWith("|1")))
            << instance;
    }
    EXPECT_THAT(loginFrom("127.0.0.5", port(1), "alice", kPassword), Not(StartsWith("ER|")));

    // Failed logins per address count on both together.
    for (int i = 0; i < 30; ++i) {
        ASSERT_EQ(loginFrom("127.0.0.3", port(i % 2), "ghost", kPassword), "N") << i;
    }
    for (int instance = 0; instance < 2; ++instance) {
        EXPECT_THAT(loginFrom("127.0.0.3", port(instance), "ghost", kPassword),
                    HasSubstr("로그인 실패가 너무 많습니다"))
            << instance;
    }

    // Sign-ups per address: every form posted counts, whatever becomes of it.
    const std::string join =
        FormPost("/member/join", "name=newbie&password=password1&password2=other&sex=M");
    for (int i = 0; i < 20; ++i) {
        ASSERT_NE(StatusOf(Exchange("127.0.0.4", port(i % 2), join)), 429) << i;
    }
    for (int instance = 0; instance < 2; ++instance) {
        EXPECT_EQ(StatusOf(Exchange("127.0.0.4", port(instance), join)), 429) << instance;
    }

    // Capture uploads per account: 10 an hour on both together.
    const httplib::MultipartFormDataItems upload = {
        {"name", "alice", "", ""},
        {"password", kPassword, "", ""},
        {"capture", Jpeg_Sample(80, 60), "capture.jpg", "image/jpeg"},
    };
    for (int i = 0; i < 10; ++i) {
        const auto result = httplib::Client("127.0.0.1", port(i % 2)).Post("/capture", upload);
        ASSERT_TRUE(result && result->status == 200) << i;
    }
    for (int instance = 0; instance < 2; ++instance) {
        const auto result = httplib::Client("127.0.0.1", port(instance)).Post("/capture", upload);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 429) << instance;
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM captures"), 10);
}

TEST_F(InstancesTest, TheRankingAndThePlayersPageReadTheSameWhicheverInstanceAnswers) {
    GameClient alice = game(0);
    GameClient bob = game(1);
    GameClient carol(front_->port(), kShiftKey);
    const std::pair<GameClient*, std::string> players[] = {
        {&alice, "alice"}, {&bob, "bob"}, {&carol, "carol"}};
    for (const auto& [client, name] : players) {
        ASSERT_THAT(client->login(name, kPassword), HasSubstr("|" + name + "|"));
    }
    waitForTheNextHand();
    ASSERT_THAT(alice.report("alice", "W", "500"), StartsWith("SOK|"));
    ASSERT_THAT(bob.report("bob", "L", "-300"), StartsWith("SOK|"));
    ASSERT_THAT(carol.report("carol", "W", "1000"), StartsWith("SOK|"));

    const std::vector<int> ports = {port(0), port(1), front_->port()};
    for (const std::string path :
         {"/ranking", "/ranking?name=bob", "/ad/web3.asp?sid=alice", "/ad/result2.asp?sflag="}) {
        std::vector<std::string> pages;
        for (const int p : ports) {
            const auto page = httplib::Client("127.0.0.1", p).Get(path);
            ASSERT_TRUE(page && page->status == 200) << path;
            pages.push_back(page->body);
        }
        EXPECT_EQ(pages[0], pages[1]) << path;
        EXPECT_EQ(pages[0], pages[2]) << path;
    }
    const std::string ranking = httplib::Client("127.0.0.1", port(1)).Get("/ranking")->body;
    EXPECT_LT(ranking.find("carol"), ranking.find("alice"));
    EXPECT_LT(ranking.find("alice"), ranking.find("bob"));

    const httplib::Params bobSignsIn = {{"name", "bob"}, {"password", kPassword}};
    const auto first = httplib::Client("127.0.0.1", port(0)).Post("/member/me", bobSignsIn);
    const auto second = httplib::Client("127.0.0.1", port(1)).Post("/member/me", bobSignsIn);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->status, 200);
    EXPECT_EQ(first->body, second->body);
    EXPECT_THAT(first->body, HasSubstr("bob"));
}

// The same, with no pace between hands, for clients that report back to back.
class InstancesUnderLoadTest : public InstancesTest {
  protected:
    int secondsPerHand() const override { return 0; }
};

// Two sessions of one player, one on each instance, book at once: each batch locks the account
// and reads its month in one statement, so one that waited for the other's lock must not book
// on the month figures it read before.
TEST_F(InstancesUnderLoadTest, TwoSessionsOfOnePlayerOnBothInstancesBookEveryReportInFull) {
    constexpr int kEach = 60;
    GameClient sessions[2] = {game(0), game(1)};
    for (GameClient& session : sessions) {
        ASSERT_THAT(session.login("alice", kPassword), HasSubstr("|alice|"));
    }
    int booked[2] = {0, 0};
    const auto reportOn = [&](int instance) {
        return [&, instance] {
            for (int i = 0; i < kEach; ++i) {
                booked[instance] +=
                    sessions[instance].report("alice", "W", "10").starts_with("SOK|") ? 1 : 0;
            }
        };
    };
    together({reportOn(0), reportOn(1)});
    EXPECT_EQ(booked[0] + booked[1], 2 * kEach);

    const AccountRow alice = stored("alice");
    EXPECT_EQ(alice.wins, 2 * kEach);
    EXPECT_EQ(alice.balance, std::to_string(100000 + 10 * 2 * kEach));
    const std::string month = Calendar_Month(Calendar_SystemNow());
    EXPECT_EQ(count("SELECT wins FROM monthly_stats WHERE account_id = $1 AND month = $2",
                    {alice.id, month}),
              2 * kEach);
    EXPECT_EQ(count("SELECT CAST(money_won AS BIGINT) FROM monthly_stats "
                    "WHERE account_id = $1 AND month = $2",
                    {alice.id, month}),
              10 * 2 * kEach);
    EXPECT_EQ(count("SELECT COUNT(*) FROM results"), 2 * kEach);
}

// What one client of the load saw.
struct ClientRecord {
    std::set<std::string> acknowledged;  // the balances its booked reports answered with
    int acknowledgedAfterKill = 0;
    int unanswered = 0;  // replies other than "SOK": a report in flight to the killed instance
};

TEST_F(InstancesUnderLoadTest, AnInstanceKilledUnderLoadLosesNoAcknowledgedReport) {
    constexpr int kPlayers = 8;
    constexpr int kBeforeKill = 200;
    constexpr int kEachAfterKill = 15;
    std::vector<std::string> names;
    for (int p = 0; p < kPlayers; ++p) {
        names.push_back("player" + std::to_string(p));
    }
    addUsers(names);
    std::vector<GameClient> clients;
    for (const std::string& name : names) {
        clients.emplace_back(front_->port(), kShiftKey);
        ASSERT_THAT(clients.back().login(name, kPassword), HasSubstr("|" + name + "|"));
    }
    std::vector<ClientRecord> records(kPlayers);
    std::atomic<int> acknowledged{0};
    std::atomic<bool> killed{false};
    std::vector<std::thread> load;
    for (int p = 0; p < kPlayers; ++p) {
        load.emplace_back([&, p] {
            const auto giveUp = std::chrono::steady_clock::now() + 60s;
            ClientRecord& record = records[p];
            while (record.acknowledgedAfterKill < kEachAfterKill &&
                   std::chrono::steady_clock::now() < giveUp) {
                const bool afterKill = killed;
                const std::string reply = clients[p].report(names[p], "W", "100");
                if (!reply.starts_with("SOK|")) {
                    ++record.unanswered;
                    continue;
                }
                record.acknowledged.insert(reply.substr(4, reply.find('|', 4) - 4));
                ++acknowledged;
                record.acknowledgedAfterKill += afterKill ? 1 : 0;
            }
        });
    }
    while (acknowledged < kBeforeKill) {
        std::this_thread::sleep_for(5ms);
    }
    instances_[0]->kill();
    killed = true;
    for (std::thread& client : load) {
        client.join();
    }

    for (int p = 0; p < kPlayers; ++p) {
        const ClientRecord& record = records[p];
        // nginx sent the client's reports to the instance that was left.
        EXPECT_EQ(record.acknowledgedAfterKill, kEachAfterKill) << names[p];
        const AccountRow player = stored(names[p]);
        const auto logged = Database_Transact(*db_, TxMode::Read, [&](SqlTransaction& tx) {
            std::set<std::string> balances;
            for (const SqlRow& row :
                 tx.run("SELECT balance_after FROM results WHERE account_id = $1", {player.id})) {
                balances.insert(Sql_Text(row, 0));
            }
            return balances;
        });
        EXPECT_TRUE(std::includes(logged.begin(), logged.end(), record.acknowledged.begin(),
                                  record.acknowledged.end()))
            << names[p];
        const auto acked = static_cast<std::int64_t>(record.acknowledged.size());
        EXPECT_GE(player.wins, acked) << names[p];
        EXPECT_LE(player.wins, acked + record.unanswered) << names[p];
        EXPECT_EQ(static_cast<std::int64_t>(logged.size()), player.wins) << names[p];
        EXPECT_EQ(player.balance, std::to_string(100000 + 100 * player.wins)) << names[p];
    }
}

}  // namespace
}  // namespace matgo::test
