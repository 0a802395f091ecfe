/*
 * Brings the store's tables up to the newest schema version, for either SQL dialect the code
 * handles. Each migration is an array of statements, and kMigrations lists them in version order,
 * so version N is kMigrations[N - 1]. Schema_Migrate reads the highest version recorded in
 * schema_version and runs the statements of every later migration, after forDialect rewrites the
 * key placeholder. It records each version as it finishes. Everything runs in one write
 * transaction, so the statements and the versions recorded for them are committed together.
 */
#include "schema.h"

#include <string>
#include <string_view>

namespace matgo {

namespace {

// "{id}" stands for the dialect's generated key column.
constexpr std::string_view kVersion1[] = {
    R"(CREATE TABLE accounts (
        id {id},
        name TEXT NOT NULL UNIQUE,
        password_hash TEXT NOT NULL,
        sex TEXT NOT NULL CHECK (sex IN ('M', 'F')),
        avatar INTEGER NOT NULL,
        balance TEXT NOT NULL,
        wins BIGINT NOT NULL DEFAULT 0,
        losses BIGINT NOT NULL DEFAULT 0,
        draws BIGINT NOT NULL DEFAULT 0,
        mission_wins BIGINT NOT NULL DEFAULT 0,
        premium INTEGER NOT NULL DEFAULT 0,
        blocked INTEGER NOT NULL DEFAULT 0,
        failed_logins INTEGER NOT NULL DEFAULT 0,
        locked_until BIGINT NOT NULL DEFAULT 0,
        last_topup_day TEXT NOT NULL DEFAULT '',
        created_at BIGINT NOT NULL))",
    R"(CREATE TABLE items (
        account_id BIGINT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
        item_index INTEGER NOT NULL CHECK (item_index BETWEEN 0 AND 7),
        quantity BIGINT NOT NULL CHECK (quantity >= 0),
        PRIMARY KEY (account_id, item_index)))",
    R"(CREATE TABLE sessions (
        token_hash TEXT PRIMARY KEY,
        account_id BIGINT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
        expires_at BIGINT NOT NULL))",
    "CREATE INDEX sessions_account ON sessions (account_id)",
    R"(CREATE TABLE monthly_stats (
        account_id BIGINT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
        month TEXT NOT NULL,
        wins BIGINT NOT NULL DEFAULT 0,
        losses BIGINT NOT NULL DEFAULT 0,
        draws BIGINT NOT NULL DEFAULT 0,
        mission_wins BIGINT NOT NULL DEFAULT 0,
        money_won TEXT NOT NULL DEFAULT '0',
        PRIMARY KEY (account_id, month)))",
    "CREATE INDEX monthly_stats_month ON monthly_stats (month)",
    R"(CREATE TABLE results (
        id {id},
        account_id BIGINT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
        reported_at BIGINT NOT NULL,
        outcome TEXT NOT NULL,
        amount TEXT NOT NULL,
        mission INTEGER NOT NULL,
        balance_after TEXT NOT NULL))",
    R"(CREATE TABLE contest_entries (
        account_id BIGINT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
        month TEXT NOT NULL,
        entered_at BIGINT NOT NULL,
        PRIMARY KEY (account_id, month)))",
    R"(CREATE TABLE captures (
        id {id},
        account_id BIGINT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
        uploaded_at BIGINT NOT NULL,
        jpeg_base64 TEXT NOT NULL))",
    R"(CREATE TABLE news (
        id INTEGER PRIMARY KEY CHECK (id = 1),
        body TEXT NOT NULL,
        updated_at BIGINT NOT NULL))",
};

// Each session remembers when it last booked a result, to hold reports to a human pace.
constexpr std::string_view kVersion2[] = {
    "ALTER TABLE sessions ADD COLUMN last_result_at BIGINT NOT NULL DEFAULT 0",
};

// Points into one version's static statement array with its length, so it owns nothing.
struct Migration {
    const std::string_view* statements;
    std::size_t count;
};

// Entries are only appended. A store records the versions it has run, so a changed or reordered
// earlier entry would never be run again on stores already past it.
constexpr Migration kMigrations[] = {
    {kVersion1, std::size(kVersion1)},
    {kVersion2, std::size(kVersion2)},
};

// Replaces every "{id}" with the dialect's key column. With Postgres, "id {id}," becomes an
// identity BIGINT primary key; otherwise it becomes "id INTEGER PRIMARY KEY". Each search starts
// from the front, and the loop ends because the replacement text holds no "{id}".
std::string forDialect(std::string_view statement, SqlDialect dialect) {
    const std::string_view id = dialect == SqlDialect::Postgres
                                    ? "BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY"
                                    : "INTEGER PRIMARY KEY";
    std::string sql(statement);
    for (std::size_t at = sql.find("{id}"); at != std::string::npos; at = sql.find("{id}")) {
        sql.replace(at, 4, id);
    }
    return sql;
}

}  // namespace

void Schema_Migrate(Database& db) {
    db.transact(TxMode::Write, [&](SqlTransaction& tx) {
        if (db.dialect() == SqlDialect::Postgres) {
            // Instances starting together must not migrate the same store twice.
            tx.run("SELECT pg_advisory_xact_lock(8631)");
        }
        // Created outside any migration, because the current version is read from this table
        // before any migration runs.
        tx.run("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        // COALESCE turns an empty table into version 0, so a new store runs every migration from
        // version 1.
        const std::int64_t current =
            Sql_Int(tx.run("SELECT COALESCE(MAX(version), 0) FROM schema_version").at(0), 0);
        // With current at 1 and two migrations, only version 2 runs. With current at or above the
        // count, the loop does not run and nothing changes.
        for (std::int64_t version = current + 1;
             version <= static_cast<std::int64_t>(std::size(kMigrations)); ++version) {
            const Migration& step = kMigrations[version - 1];
            for (std::size_t i = 0; i < step.count; ++i) {
                tx.run(forDialect(step.statements[i], db.dialect()));
            }
            // Recorded in the same transaction as the statements, so a version is marked only
            // together with its changes.
            tx.run("INSERT INTO schema_version (version) VALUES ($1)", {version});
        }
    });
}

}  // namespace matgo
