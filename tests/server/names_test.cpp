/*
 * Checks that account names stay unique: sign-ups whose name differs from an existing one only by
 * letter case or full-width forms are refused, and names that mix look-alike alphabets are
 * refused. For the migration test, OlderStore builds a store in an older shape. Its make opens the
 * current schema, then strips the name key and the later pieces back to version 2. Opening that
 * store with Database_Open must then report names that now clash, and must leave the store
 * untouched until they are renamed.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <functional>

#include "store/postgres_database.h"
#include "store/sqlite_database.h"
#include "support/account_probe.h"
#include "support/service_test.h"

namespace matgo::test {
namespace {

using ::testing::HasSubstr;

class NamesTest : public ServiceTest {
  protected:
    httplib::Result signUp(const std::string& name) { return SignUp(service(), name); }
};

// Each variant of "admin1" gets 409, and the account count staying at 1 shows none was stored; the
// existing account still logs in under its own spelling.
TEST_P(NamesTest, NamesAreUniqueWithoutRegardToCaseWidthOrForm) {
    service().addUser("admin1", "password");
    // Upper case, full-width letters.
    for (const std::string name : {"Admin1", "ADMIN1", "ａｄｍｉｎ1", "Ａdmin1"}) {
        const httplib::Result result = signUp(name);
        // Stops the test when no HTTP reply came, since result-> would then be invalid.
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 409) << name;
    }
    EXPECT_EQ(StoredCount(service(), "SELECT COUNT(*) FROM accounts"), 1);
    // The name itself still signs in as it is written.
    GameClient game(service());
    EXPECT_THAT(game.login("admin1", "password"), ::testing::StartsWith("107|admin1|"));
}

// Latin mixed with a single Cyrillic or Greek letter gets 400 and the shown message; one script
// alone, Hangul beside Latin, and symbols around Hangul are accepted.
TEST_P(NamesTest, NamesMixingLookAlikeAlphabetsAreRefused) {
    const std::pair<std::string, int> cases[] = {
        {"аlice", 400},      // a Cyrillic "а" among Latin letters
        {"pοker", 400},      // a Greek omicron
        {"алиса", 200},      // Cyrillic alone
        {"홍길동Kim", 200},  // Hangul beside Latin is no look-alike
        {"★별★", 200},
    };
    for (const auto& [name, status] : cases) {
        const httplib::Result result = signUp(name);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, status) << name;
        if (status == 400) {
            EXPECT_THAT(result->body, HasSubstr("섞어 쓸 수 없습니다")) << name;
        }
    }
}

MATGO_ON_BOTH_BACKENDS(NamesTest);

// A store from before names were unique by key, holding the given names.
class OlderStore {
  public:
    explicit OlderStore(Backend backend) : backend_(backend) {}

    bool make(const std::vector<std::string>& names, std::string& whyNot) {
        if (backend_ == Backend::Sqlite) {
            char pattern[] = "/tmp/matgo-names-XXXXXX";
            // mkdtemp rewrites the trailing XXXXXX in place, which is why the pattern is a
            // writable char array.
            folder_ = mkdtemp(pattern);
            spec_ = "sqlite:" + folder_ + "/game.db";
        } else {
            const auto server = ScratchPostgres_Server(whyNot);
            // A schema is made only when a server was found, so the one null check below covers
            // both failures.
            schema_ = server ? PostgresSchema::create(*server, whyNot) : nullptr;
            if (!schema_) {
                return false;
            }
            spec_ = schema_->connectionString();
        }
        // Opening through Database_Open first brings the new store to the current schema; the
        // handle it returns is not kept.
        Database_Open(spec_, 1);
        // Each index is dropped before the column it covers, since SQLite will not drop an indexed
        // column; deleting version rows above 2 leaves the store reading as version 2.
        withoutMigration([&](SqlTransaction& tx) {
            tx.run("DROP INDEX monthly_stats_rank");
            tx.run("ALTER TABLE monthly_stats DROP COLUMN rank_key");
            tx.run("CREATE INDEX monthly_stats_month ON monthly_stats (month)");
            tx.run("DROP INDEX captures_by_account");
            tx.run("DROP INDEX accounts_by_name_key");
            tx.run("ALTER TABLE accounts DROP COLUMN name_key");
            tx.run("DROP TABLE rate_windows");
            tx.run("DROP TABLE login_failures");
            tx.run("DELETE FROM schema_version WHERE version > 2");
            // Without name_key, names equal apart from case can be inserted side by side.
            for (const std::string& name : names) {
                tx.run(
                    "INSERT INTO accounts (name, password_hash, sex, avatar, balance, created_at) "
                    "VALUES ($1, 'x', 'M', 1, '100000', 0)",
                    {name});
            }
        });
        return true;
    }
    // folder_ is set only on the SQLite path, so only a SQLite store's temporary folder is
    // removed.
    ~OlderStore() {
        if (!folder_.empty()) {
            std::filesystem::remove_all(folder_);
        }
    }

    const std::string& spec() const { return spec_; }
    // Opens the backend's database directly instead of through Database_Open, and runs the work in
    // one write transaction on the store as it stands; the SQLite path is the spec minus its
    // "sqlite:" prefix.
    void withoutMigration(const std::function<void(SqlTransaction&)>& work) {
        const auto db = backend_ == Backend::Sqlite
                            ? SqliteDatabase_Open(spec_.substr(std::string("sqlite:").size()), 1)
                            : PostgresDatabase_Open(spec_, 1);
        db->transact(TxMode::Write, work);
    }

  private:
    Backend backend_;
    std::string folder_;
    std::unique_ptr<PostgresSchema> schema_;
    std::string spec_;
};

class NameMigrationTest : public ::testing::TestWithParam<Backend> {};

// Three names fold to one key and "bob" does not. Opening must throw a DatabaseError quoting the
// three in insertion order without bob, and the recorded version must stay 2. After two are
// renamed, opening succeeds and fills name_key.
TEST_P(NameMigrationTest, NamesThatNowClashAreReportedNotGuessed) {
    OlderStore store(GetParam());
    std::string whyNot;
    if (!store.make({"Admin1", "bob", "admin1", "ADMIN1"}, whyNot)) {
        GTEST_SKIP() << whyNot;
    }
    try {
        Database_Open(store.spec(), 1);
        FAIL() << "the clash went unreported";
    } catch (const DatabaseError& e) {
        EXPECT_THAT(e.what(), HasSubstr(R"("Admin1", "admin1", "ADMIN1")"));
        EXPECT_THAT(e.what(), ::testing::Not(HasSubstr("bob")));
    }
    // Nothing changed; once the operator renamed them, the store comes up to date.
    store.withoutMigration([](SqlTransaction& tx) {
        // A maximum version still at 2 shows the failed opening recorded no later version.
        EXPECT_EQ(Sql_Int(tx.run("SELECT MAX(version) FROM schema_version").at(0), 0), 2);
        tx.run("UPDATE accounts SET name = 'admin2' WHERE name = 'admin1'");
        tx.run("UPDATE accounts SET name = 'admin3' WHERE name = 'ADMIN1'");
    });
    const auto db = Database_Open(store.spec(), 1);
    db->transact(TxMode::Read, [](SqlTransaction& tx) {
        // The key stored for "Admin1" is its lower-case form.
        EXPECT_EQ(Sql_Text(tx.run("SELECT name_key FROM accounts WHERE name = 'Admin1'").at(0), 0),
                  "admin1");
    });
}

INSTANTIATE_TEST_SUITE_P(Backends, NameMigrationTest,
                         ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendTestName);

}  // namespace
}  // namespace matgo::test
