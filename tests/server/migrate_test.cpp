// matgo-server migrate: a store the service filled on SQLite moves to PostgreSQL whole. Every
// table's rows and the sum of the balances agree on both sides; the service on PostgreSQL signs
// the same players in with the same figures, pages and captures; a target that holds accounts
// is refused unless it is to be replaced.
#include <gmock/gmock.h>
#include <httplib.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <regex>

#include "accounts/accounts.h"
#include "accounts/password_hash.h"
#include "scoring/bcals/bcals.h"
#include "support/game_client.h"
#include "support/jpeg_sample.h"
#include "support/program_run.h"
#include "support/scratch_postgres.h"
#include "support/server_process.h"

namespace matgo::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr int kShiftKey = 3;
constexpr const char* kPassword = "password";
// Longer than any integer type: the sums are made with the game's money arithmetic.
constexpr const char* kRichBalance = "98765432109876543210987654321098765432";

class MigrateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string whyNot;
        const auto server = ScratchPostgres_Server(whyNot);
        // Each test gets its own PostgreSQL schema; without a server the test is skipped with the
        // reason given.
        schema_ = server ? PostgresSchema::create(*server, whyNot) : nullptr;
        if (!schema_) {
            GTEST_SKIP() << whyNot;
        }
        char pattern[] = "/tmp/matgo-migrate-XXXXXX";
        folder_ = mkdtemp(pattern);
        sqlite_ = "sqlite:" + folder_ + "/game.db";
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // What the service's own requests leave in a store: players signed up and signed in,
    // results, items bought, a capture, a wrong password counted.
    void fillThroughTheService() {
        {
            // The first accounts are written straight into SQLite; the handle is released at the
            // closing brace, before the server process opens the same file.
            const auto db = Database_Open(sqlite_, 1);
            NewAccount account;
            account.passwordHash = PasswordHasher().hash(kPassword);
            db->transact(TxMode::Write, [&](SqlTransaction& tx) {
                for (const char* name : {"alice", "bob"}) {
                    account.name = name;
                    Accounts_Create(tx, account, 0);
                }
                // The same NewAccount is reused, so "rich" keeps the password hash and only it
                // gets the large balance.
                account.name = "rich";
                account.balance = kRichBalance;
                Accounts_Create(tx, account, 0);
            });
        }
        // --min-seconds-per-hand 0 is passed, as in the metrics test, before the reports below are
        // sent one straight after another.
        ServerProcess service(sqlite_, {"--min-seconds-per-hand", "0"});
        httplib::Client site("127.0.0.1", service.port());
        ASSERT_TRUE(site.Post("/member/join", httplib::Params{{"name", "carol"},
                                                              {"password", kPassword},
                                                              {"password2", kPassword},
                                                              {"sex", "F"}}));
        GameClient alice(service.port(), kShiftKey);
        ASSERT_THAT(alice.login("alice", kPassword), HasSubstr("|alice|"));
        ASSERT_THAT(alice.report("alice", "W", "700"), StartsWith("SOK|"));
        ASSERT_THAT(alice.report("alice", "L", "-300"), StartsWith("SOK|"));
        GameClient bob(service.port(), kShiftKey);
        ASSERT_THAT(bob.login("bob", kPassword), HasSubstr("|bob|"));
        ASSERT_THAT(bob.report("bob", "W", "100"), StartsWith("SOK|"));
        // Carol's wrong password leaves a login_failures row to be copied.
        EXPECT_THAT(GameClient(service.port(), kShiftKey).login("carol", "wrong"),
                    StartsWith("ER|"));
        // Alice buys two of item 4, which fills the items table.
        ASSERT_TRUE(site.Post(
            "/shop/items",
            httplib::Params{
                {"name", "alice"}, {"password", kPassword}, {"item", "4"}, {"count", "2"}}));
        const auto uploaded =
            site.Post("/capture", httplib::MultipartFormDataItems{
                                      {"name", "bob", "", ""},
                                      {"password", kPassword, "", ""},
                                      {"capture", Jpeg_Sample(80, 60), "capture.jpg", "image/jpeg"},
                                  });
        ASSERT_TRUE(uploaded && uploaded->status == 200);
        // The ranking page and the capture are saved so they can be compared byte for byte after
        // the move.
        ranking_ = site.Get("/ranking")->body;
        capture_ = site.Get("/capture/1.jpg")->body;
        EXPECT_EQ(service.stop(), 0);
    }

    // Adds every balance as text with BCals_Add, starting from "0", so balances beyond the integer
    // range still sum exactly.
    std::string balanceSum(const std::string& spec) {
        const auto db = Database_Open(spec, 1);
        return Database_Transact(*db, TxMode::Read, [](SqlTransaction& tx) {
            std::string sum = "0";
            for (const SqlRow& row : tx.run("SELECT balance FROM accounts")) {
                sum = BCals_Add(sum, Sql_Text(row, 0));
            }
            return sum;
        });
    }

    // Extra arguments such as "--replace" are appended after the source and target.
    ProgramRun migrate(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> arguments = {"migrate", "--from", sqlite_, "--to",
                                              schema_->connectionString()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return RunServerProgram(arguments);
    }

    std::unique_ptr<PostgresSchema> schema_;
    std::string folder_;
    std::string sqlite_;
    std::string ranking_;
    std::string capture_;
};

// Each table's line of the migration's figures: its name, then its rows on either side.
std::map<std::string, std::pair<int, int>> tableLines(const std::string& out) {
    // Collects each "name count count" line of the output into a map; lines that do not match are
    // ignored, and a repeated name keeps its last counts.
    std::map<std::string, std::pair<int, int>> tables;
    const std::regex line(R"((\w+) +(\d+) +(\d+)\n)");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator();
         ++it) {
        tables[(*it)[1]] = {std::stoi((*it)[2]), std::stoi((*it)[3])};
    }
    return tables;
}

TEST_F(MigrateTest, EveryTableMovesToPostgresqlAndTheServiceGoesOnThere) {
    fillThroughTheService();
    const ProgramRun run = migrate();
    ASSERT_EQ(run.status, 0) << run.out << run.err;

    const auto tables = tableLines(run.out);
    for (const char* table : {"accounts", "items", "results", "monthly_stats", "sessions",
                              "captures", "login_failures", "rate_windows"}) {
        ASSERT_TRUE(tables.contains(table)) << table << "\n" << run.out;
        EXPECT_EQ(tables.at(table).first, tables.at(table).second) << table;
    }
    // Four accounts (alice, bob, rich and carol), three results (alice's two and bob's one) and
    // one capture.
    EXPECT_EQ(tables.at("accounts").first, 4);
    EXPECT_EQ(tables.at("results").first, 3);
    EXPECT_EQ(tables.at("captures").first, 1);
    const std::string sum = balanceSum(sqlite_);
    // The other balances are small beside rich's, so the sum still begins with rich's leading
    // digits.
    EXPECT_THAT(sum, StartsWith("987654321098765432109876543"));
    // The output prints both sides' sums, which must be equal; the next line recomputes the
    // PostgreSQL sum independently.
    EXPECT_THAT(run.out, HasSubstr("SQLite      " + sum + "\n  PostgreSQL  " + sum + "\n"));
    EXPECT_EQ(balanceSum(schema_->connectionString()), sum);

    ServerProcess moved(schema_->connectionString(), {});
    // Alice's figures are read from the copied rows on PostgreSQL.
    EXPECT_THAT(GameClient(moved.port(), kShiftKey).login("alice", kPassword),
                HasSubstr("|80400|1|1|0|"));
    httplib::Client site("127.0.0.1", moved.port());
    EXPECT_EQ(site.Get("/ranking")->body, ranking_);
    EXPECT_EQ(site.Get("/capture/1.jpg")->body, capture_);
    // New rows get ids after the copied ones.
    ASSERT_TRUE(site.Post(
        "/member/join",
        httplib::Params{
            {"name", "dave"}, {"password", kPassword}, {"password2", kPassword}, {"sex", "M"}}));
    EXPECT_THAT(GameClient(moved.port(), kShiftKey).login("dave", kPassword), HasSubstr("|dave|"));
    EXPECT_EQ(moved.stop(), 0);

    // Four copied accounts plus dave make five, so a plain second run is refused with status 1.
    const ProgramRun again = migrate();
    EXPECT_EQ(again.status, 1);
    EXPECT_THAT(again.err, HasSubstr("already holds 5 accounts"));
    // --replace empties the target first, so dave is gone and the counts are back to 4 on each
    // side.
    const ProgramRun replaced = migrate({"--replace"});
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_EQ(tableLines(replaced.out).at("accounts"), std::make_pair(4, 4));
}

TEST_F(MigrateTest, OnlySqliteMovesToPostgresql) {
    // SQLite to SQLite, PostgreSQL to PostgreSQL and a run with no target each exit with status 2;
    // the last argument labels the failing case.
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"migrate", "--from", "sqlite:a.db", "--to", "sqlite:b.db"},
             {"migrate", "--from", "host=x", "--to", "host=y"},
             {"migrate", "--from", "sqlite:a.db"},
         }) {
        EXPECT_EQ(RunServerProgram(arguments).status, 2) << arguments.back();
    }
}

}  // namespace
}  // namespace matgo::test
