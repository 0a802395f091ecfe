// The real matgo-server killed (SIGKILL) while many clients report results: every report it
// acknowledged is in the store afterwards, and the service starts again on that store.
#include <gmock/gmock.h>
#include <stdlib.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <numeric>
#include <thread>

#include "accounts/accounts.h"
#include "accounts/password_hash.h"
#include "support/server_process.h"
#include "support/service_test.h"

namespace matgo::test {
namespace {

constexpr int kUsers = 8;
constexpr int kShiftKey = 3;
// Each user reports wins of 100. The service is killed once the users together have had 400
// reports acknowledged.
constexpr int kWin = 100;
constexpr int kAcknowledgedBeforeKill = 400;

std::string userName(int u) {
    return "player" + std::to_string(u);
}

// Three wins, for example, give 100000 + 3 * 100 = 100300.
std::string balanceAfter(int wins) {
    return std::to_string(100000 + kWin * wins);
}

class CrashTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        std::string whyNot;
        if (GetParam() == Backend::Sqlite) {
            // mkdtemp fills in the XXXXXX and creates the folder. The database file goes inside
            // it, and TearDown removes the whole folder.
            char pattern[] = "/tmp/matgo-crash-XXXXXX";
            folder_ = mkdtemp(pattern);
            spec_ = "sqlite:" + folder_ + "/game.db";
        } else if (const auto server = ScratchPostgres_Server(whyNot)) {
            schema_ = PostgresSchema::create(*server, whyNot);
            spec_ = schema_ ? schema_->connectionString() : "";
        }
        // Only the Postgres branch can leave the spec empty, when no scratch server or schema was
        // had; the test is then skipped with the reason.
        if (spec_.empty()) {
            GTEST_SKIP() << whyNot;
        }
        addUsers();
    }

    void TearDown() override {
        if (!folder_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
        }
    }

    void addUsers() {
        // Accounts are created directly in the store, in one write transaction, before any server
        // process starts.
        const auto db = Database_Open(spec_, 1);
        NewAccount account;
        account.passwordHash = PasswordHasher().hash("password");
        db->transact(TxMode::Write, [&](SqlTransaction& tx) {
            for (int u = 0; u < kUsers; ++u) {
                account.name = userName(u);
                Accounts_Create(tx, account, 0);
            }
        });
    }

    // Each user's client reports won hands until the service is killed, once the clients
    // together have had kAcknowledgedBeforeKill acknowledged; how many each had acknowledged.
    std::vector<int> reportUntilKilled(ServerProcess& server) {
        std::vector<int> acknowledged(kUsers, 0);
        std::atomic<int> total{0};
        // The mutex and condition variable let this thread sleep until the clients' combined count
        // reaches the threshold or sixty seconds pass.
        std::mutex mutex;
        std::condition_variable enough;
        std::vector<std::thread> clients;
        for (int u = 0; u < kUsers; ++u) {
            clients.emplace_back([&, u] {
                GameClient game(server.port(), kShiftKey);
                game.login(userName(u), "password");
                std::string reply;
                // Each acknowledged reply must carry the balance after exactly that many wins, so
                // answers are checked as they arrive, not only after the kill.
                while ((reply = game.report(userName(u), "W", std::to_string(kWin)))
                           .starts_with("SOK|")) {
                    EXPECT_THAT(reply, ::testing::StartsWith(
                                           "SOK|" + balanceAfter(++acknowledged[u]) + "|"));
                    // Only the thread whose increment lands exactly on the threshold notifies.
                    // Taking the lock keeps the notification from slipping between the waiter's
                    // check and its sleep.
                    if (++total == kAcknowledgedBeforeKill) {
                        std::lock_guard lock(mutex);
                        enough.notify_one();
                    }
                }
                // The only way to stop reporting is the service's end.
                EXPECT_EQ(game.status(), 0) << reply;
            });
        }
        {
            std::unique_lock lock(mutex);
            enough.wait_for(lock, std::chrono::seconds(60),
                            [&] { return total >= kAcknowledgedBeforeKill; });
        }
        // After the kill, each client's next reply no longer starts with SOK|, which ends its loop
        // so the joins return.
        server.kill();
        for (std::thread& client : clients) {
            client.join();
        }
        return acknowledged;
    }

    std::string folder_;
    std::string spec_;
    std::unique_ptr<PostgresSchema> schema_;
};

TEST_P(CrashTest, AKilledServiceLosesNoAcknowledgedReport) {
    std::vector<int> acknowledged;
    {
        // The inner scope ends the ServerProcess object before the store is opened directly for
        // checking.
        ServerProcess server(spec_, {"--min-seconds-per-hand", "0", "--threads", "16"});
        acknowledged = reportUntilKilled(server);
    }
    // Fewer than the threshold means the wait timed out before enough reports got through.
    ASSERT_GE(std::accumulate(acknowledged.begin(), acknowledged.end(), 0),
              kAcknowledgedBeforeKill);

    std::vector<std::string> balances;
    {
        const auto db = Database_Open(spec_, 1);
        db->transact(TxMode::Read, [&](SqlTransaction& tx) {
            for (int u = 0; u < kUsers; ++u) {
                const AccountRow row = *Accounts_FindByName(tx, db->dialect(), userName(u), false);
                const std::int64_t logged = Sql_Int(
                    tx.run("SELECT COUNT(*) FROM results WHERE account_id = $1", {row.id}).at(0),
                    0);
                // The report in flight at the kill may have been committed without an answer.
                EXPECT_GE(row.wins, acknowledged[u]) << u;
                EXPECT_LE(row.wins, acknowledged[u] + 1) << u;
                // Results rows, wins and balance must agree for each user, so a report is stored
                // whole or not at all.
                EXPECT_EQ(logged, row.wins) << u;
                EXPECT_EQ(row.balance, balanceAfter(static_cast<int>(row.wins))) << u;
                balances.push_back(row.balance);
            }
        });
    }

    // A fresh server on the same store must start and log each user in with the balance just read
    // back.
    ServerProcess again(spec_, {});
    for (int u = 0; u < kUsers; ++u) {
        GameClient game(again.port(), kShiftKey);
        const std::string login = game.login(userName(u), "password");
        EXPECT_THAT(login, ::testing::HasSubstr("|" + balances[u] + "|")) << u;
    }
    EXPECT_EQ(again.stop(), 0);
}

MATGO_ON_BOTH_BACKENDS(CrashTest);

}  // namespace
}  // namespace matgo::test
