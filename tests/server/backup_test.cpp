// A backup taken while the service books reports, restored: every report acknowledged before the
// backup began is in it, its figures agree, and the service starts on it. SQLite is backed up
// with `matgo-server backup`; PostgreSQL with the pg_dump and pg_restore commands the service's
// documentation gives.
#include <gmock/gmock.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <pqxx/pqxx>
#include <set>
#include <thread>

#include "accounts/accounts.h"
#include "accounts/password_hash.h"
#include "accounts/session_token.h"
#include "support/game_client.h"
#include "support/program_run.h"
#include "support/server_process.h"
#include "support/service_test.h"

namespace matgo::test {
namespace {

using ::testing::HasSubstr;
using namespace std::chrono_literals;

// Six players report at once, each on its own account and client thread.
constexpr int kPlayers = 6;
// Passed to every GameClient, both for the load and for the login on the restored store.
constexpr int kShiftKey = 3;
// The number of acknowledged reports to wait for before the backup is taken, and the number more
// after it, so the backup overlaps live writes.
constexpr int kBeforeBackup = 150;
constexpr int kAfterBackup = 100;
const std::string kPgBinaries = "/usr/lib/postgresql/15/bin/";

std::string playerName(int p) {
    return "player" + std::to_string(p);
}

// Clients reporting won hands until told to stop, keeping the balances acknowledged.
class ReportLoad {
  public:
    // Starts one thread per player straight away; each logs in and reports until stop is called.
    explicit ReportLoad(int port) {
        for (int p = 0; p < kPlayers; ++p) {
            clients_.emplace_back([this, port, p] { report(port, p); });
        }
    }
    // Stopping in the destructor joins the threads before the mutex and sets they use are
    // destroyed.
    ~ReportLoad() { stop(); }

    // Polls every 5 ms until the total reaches the target or 60 s pass; it gives up without
    // failing.
    void waitFor(int acknowledged) {
        const auto giveUp = std::chrono::steady_clock::now() + 60s;
        while (total_ < acknowledged && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(5ms);
        }
    }
    int total() const { return total_; }
    // The balances each player was answered with so far.
    std::vector<std::set<std::string>> acknowledged() {
        // Returns a copy taken under the lock, so the caller's snapshot stays fixed while the
        // clients keep reporting.
        std::lock_guard lock(mutex_);
        return acknowledged_;
    }
    void stop() {
        // Clients check the flag only between reports, so each one finishes its report in flight
        // before its thread ends.
        stopping_ = true;
        for (std::thread& client : clients_) {
            if (client.joinable()) {
                client.join();
            }
        }
    }

  private:
    void report(int port, int p) {
        GameClient game(port, kShiftKey);
        // The login reply must name the player before any reports begin.
        EXPECT_THAT(game.login(playerName(p), "password"), HasSubstr(playerName(p)));
        while (!stopping_) {
            // Each report books a won hand of 100; the reply is "SOK|" followed by the new
            // balance, up to the next '|'.
            const std::string reply = game.report(playerName(p), "W", "100");
            // A failed ASSERT in this thread only returns from report, which ends this client's
            // loop.
            ASSERT_THAT(reply, ::testing::StartsWith("SOK|"));
            std::lock_guard lock(mutex_);
            // A balance is recorded only after it has been acknowledged, so every value in a
            // snapshot was answered before the snapshot was taken.
            acknowledged_[p].insert(reply.substr(4, reply.find('|', 4) - 4));
            ++total_;
        }
    }

    std::mutex mutex_;
    // One set per player, indexed by player number.
    std::vector<std::set<std::string>> acknowledged_ = std::vector<std::set<std::string>>(kPlayers);
    std::atomic<int> total_{0};
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> clients_;
};

class BackupTest : public ::testing::TestWithParam<Backend> {
  protected:
    // Each run works in its own temporary folder. SQLite keeps its store there, while PostgreSQL
    // gets a scratch schema on an existing server.
    void SetUp() override {
        char pattern[] = "/tmp/matgo-backup-XXXXXX";
        folder_ = mkdtemp(pattern);
        if (GetParam() == Backend::Sqlite) {
            spec_ = "sqlite:" + folder_ + "/game.db";
        } else {
            std::string whyNot;
            const auto server = ScratchPostgres_Server(whyNot);
            if (server &&
                (server->starts_with("postgres://") || server->starts_with("postgresql://"))) {
                GTEST_SKIP() << "the restore names its database in a key=value connection string";
            }
            // Without a server or a schema the test is skipped, with the reason given.
            schema_ = server ? PostgresSchema::create(*server, whyNot) : nullptr;
            if (!schema_) {
                GTEST_SKIP() << whyNot;
            }
            server_ = *server;
            spec_ = schema_->connectionString();
        }
        // The six accounts are created before the service starts, all with the password
        // "password".
        const auto db = Database_Open(spec_, 1);
        NewAccount account;
        account.passwordHash = PasswordHasher().hash("password");
        db->transact(TxMode::Write, [&](SqlTransaction& tx) {
            for (int p = 0; p < kPlayers; ++p) {
                account.name = playerName(p);
                Accounts_Create(tx, account, 0);
            }
        });
    }

    void TearDown() override {
        // Only a PostgreSQL run names a restored database; FORCE drops it even if connections are
        // still open.
        if (!restoredDatabase_.empty()) {
            pqxx::connection connection(server_);
            pqxx::nontransaction(connection)
                .exec0("DROP DATABASE IF EXISTS " + restoredDatabase_ + " WITH (FORCE)");
        }
        std::error_code ignored;
        // Errors during removal are ignored, so cleanup cannot fail the test.
        std::filesystem::remove_all(folder_, ignored);
    }

    // Takes the backup as an operator would, while the service runs.
    void backUp() {
        if (GetParam() == Backend::Sqlite) {
            // SQLite is backed up with the server program's own backup command, whose output must
            // say where it wrote.
            const ProgramRun run =
                RunServerProgram({"backup", "--db", spec_, "--to", folder_ + "/backup.db"});
            ASSERT_EQ(run.status, 0) << run.err;
            EXPECT_THAT(run.out, HasSubstr("backup written to"));
            return;
        }
        // pg_dump writes only the test schema, in the custom format that pg_restore reads.
        ASSERT_EQ(std::system((kPgBinaries + "pg_dump --format=custom --schema=" + schema_->name() +
                               " --file=" + folder_ + "/backup.dump '" + server_ + "'")
                                  .c_str()),
                  0);
    }

    // The backup restored where nothing else is, and the store it became.
    std::string restore() {
        if (GetParam() == Backend::Sqlite) {
            // The restored SQLite store is a copy of the backup in its own folder, apart from the
            // live file.
            std::filesystem::create_directory(folder_ + "/restored");
            std::filesystem::copy_file(folder_ + "/backup.db", folder_ + "/restored/game.db");
            return "sqlite:" + folder_ + "/restored/game.db";
        }
        // A freshly created database with a random name keeps the restore apart from the source
        // schema; TearDown drops it.
        restoredDatabase_ = "restored_" + SessionToken_New().substr(0, 12);
        pqxx::connection connection(server_);
        pqxx::nontransaction(connection).exec0("CREATE DATABASE " + restoredDatabase_);
        const std::string restored = server_ + " dbname=" + restoredDatabase_;
        EXPECT_EQ(std::system((kPgBinaries + "pg_restore --no-owner --dbname='" + restored + "' " +
                               folder_ + "/backup.dump")
                                  .c_str()),
                  0);
        // The search_path option points the connection at the schema name under which the tables
        // were restored.
        return restored + " options='-csearch_path=" + schema_->name() + "'";
    }

    std::string folder_;
    std::string spec_;
    std::string server_;
    std::string restoredDatabase_;
    std::unique_ptr<PostgresSchema> schema_;
};

TEST_P(BackupTest, ABackupTakenUnderLoadHoldsEveryReportAcknowledgedBeforeIt) {
    std::vector<std::set<std::string>> beforeBackup;
    {
        // The service and the load live in this block. The load is declared last, so it is
        // destroyed first and its clients stop before the server process goes away.
        ServerProcess service(spec_, {"--min-seconds-per-hand", "0"});
        ReportLoad load(service.port());
        load.waitFor(kBeforeBackup);
        // The snapshot is taken before the backup starts, so each balance in it was acknowledged
        // before the backup.
        beforeBackup = load.acknowledged();
        backUp();
        // Waiting for 100 more acknowledgements after the backup keeps the load running through
        // the backup and past it.
        load.waitFor(load.total() + kAfterBackup);
    }
    const std::string restored = restore();
    std::vector<std::string> balances;
    {
        const auto db = Database_Open(restored, 1);
        db->transact(TxMode::Read, [&](SqlTransaction& tx) {
            for (int p = 0; p < kPlayers; ++p) {
                const AccountRow row =
                    *Accounts_FindByName(tx, db->dialect(), playerName(p), false);
                std::set<std::string> logged;
                for (const SqlRow& result :
                     tx.run("SELECT balance_after FROM results WHERE account_id = $1", {row.id})) {
                    logged.insert(Sql_Text(result, 0));
                }
                // Both ranges are std::set with the same ordering, as std::includes needs. Every
                // balance acknowledged before the backup must appear among the balance_after
                // values logged.
                EXPECT_TRUE(std::includes(logged.begin(), logged.end(), beforeBackup[p].begin(),
                                          beforeBackup[p].end()))
                    << p;
                // Each win logs one result row with its own balance, so the number of distinct
                // values equals the win count.
                EXPECT_EQ(static_cast<std::int64_t>(logged.size()), row.wins) << p;
                // Balance and wins must agree at 100000 plus 100 per win; for example, 40 wins
                // give 104000.
                EXPECT_EQ(row.balance, std::to_string(100000 + 100 * row.wins)) << p;
                balances.push_back(row.balance);
            }
        });
    }
    // A service started on the restored store must log player 0 in with the balance found there.
    ServerProcess again(restored, {});
    EXPECT_THAT(GameClient(again.port(), kShiftKey).login(playerName(0), "password"),
                HasSubstr("|" + balances[0] + "|"));
}

TEST(BackupCommandTest, APostgresqlStoreIsBackedUpWithItsOwnTools) {
    // Given a PostgreSQL connection string, backup refuses with status 1 and prints the pg_dump
    // and pg_restore commands to use instead.
    const ProgramRun run =
        RunServerProgram({"backup", "--db", "host=db.example dbname=matgo", "--to", "x.dump"});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("pg_dump --format=custom --file='x.dump'"));
    EXPECT_THAT(run.err, HasSubstr("pg_restore --no-owner"));
}

// Runs every BackupTest on both SQLite and PostgreSQL.
MATGO_ON_BOTH_BACKENDS(BackupTest);

}  // namespace
}  // namespace matgo::test
