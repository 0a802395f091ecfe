#include "store/schema.h"

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "accounts/name_key.h"
#include "base/log_text.h"
#include "reports/ranking.h"
#include "site/capture_store.h"

namespace matgo {

namespace {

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

// Names are unique by their key (accounts/name_key.h). Existing accounts get theirs; names that
// share a key are reported for the operator to settle, as no rule can tell which player keeps his.
constexpr std::string_view kVersion3[] = {
    "ALTER TABLE accounts ADD COLUMN name_key TEXT",
};
constexpr std::string_view kVersion3Index[] = {
    "CREATE UNIQUE INDEX accounts_by_name_key ON accounts (name_key)",
};

void fillNameKeys(SqlTransaction& tx) {
    std::map<std::string, std::vector<std::string>> names;
    for (const SqlRow& row : tx.run("SELECT id, name FROM accounts ORDER BY id")) {
        const std::string name = Sql_Text(row, 1);
        const std::string key = NameKey_Of(name);
        names[key].push_back(name);
        tx.run("UPDATE accounts SET name_key = $2 WHERE id = $1", {Sql_Int(row, 0), key});
    }
    std::string clashes;
    for (const auto& [key, same] : names) {
        if (same.size() > 1) {
            clashes += clashes.empty() ? "" : "; ";
            for (std::size_t i = 0; i < same.size(); ++i) {
                clashes += (i == 0 ? "" : ", ") + LogText_Field(same[i]);
            }
        }
    }
    if (!clashes.empty()) {
        throw DatabaseError(
            "accounts whose names differ only in case or character form must be renamed before "
            "this version can start (names are now unique without regard to those): " +
            clashes);
    }
}

// Wrong passwords count per account and client address, so that no one can lock a player out
// from elsewhere. Locks held on accounts before lapse.
constexpr std::string_view kVersion4[] = {
    R"(CREATE TABLE login_failures (
        account_id BIGINT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
        address TEXT NOT NULL,
        failed INTEGER NOT NULL,
        locked_until BIGINT NOT NULL,
        last_failed_at BIGINT NOT NULL,
        PRIMARY KEY (account_id, address)))",
};

// An account keeps only its most recent captures, found by this index; captures stored before
// uploads were encoded again are encoded again here, and dropped when they cannot be read.
constexpr std::string_view kVersion5[] = {
    "CREATE INDEX captures_by_account ON captures (account_id, id)",
};

// The rank key places each user's month in the ranking (reports/ranking.h); the index hands the
// ranking out in order, and covers the lookups by month that the index on month alone served.
constexpr std::string_view kVersion6[] = {
    "ALTER TABLE monthly_stats ADD COLUMN rank_key TEXT {bytewise} NOT NULL DEFAULT ''",
};
constexpr std::string_view kVersion6Index[] = {
    "CREATE INDEX monthly_stats_rank ON monthly_stats (month, rank_key)",
    "DROP INDEX monthly_stats_month",
};

// Limits that must hold across every instance serving the store (store/shared_rate_limit.h):
// failed logins and sign-ups per address, capture uploads per account.
constexpr std::string_view kVersion7[] = {
    R"(CREATE TABLE rate_windows (
        kind TEXT NOT NULL,
        source TEXT NOT NULL,
        started_at BIGINT NOT NULL,
        ends_at BIGINT NOT NULL,
        events BIGINT NOT NULL,
        PRIMARY KEY (kind, source)))",
    "CREATE INDEX rate_windows_ends ON rate_windows (ends_at)",
};

struct Migration {
    std::span<const std::string_view> statements;
    void (*fill)(SqlTransaction&) = nullptr;
    std::span<const std::string_view> after = {};
};

const Migration kMigrations[] = {
    {kVersion1},
    {kVersion2},
    {kVersion3, fillNameKeys, kVersion3Index},
    {kVersion4},
    {kVersion5, Captures_ReencodeStored},
    {kVersion6, Ranking_FillKeys, kVersion6Index},
    {kVersion7},
};

// "{id}" stands for the dialect's generated key column, "{bytewise}" for the collation that
// orders text by its bytes (SQLite's own).
std::string forDialect(std::string_view statement, SqlDialect dialect) {
    const bool postgres = dialect == SqlDialect::Postgres;
    const std::pair<std::string_view, std::string_view> words[] = {
        {"{id}",
         postgres ? "BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY" : "INTEGER PRIMARY KEY"},
        {"{bytewise}", postgres ? "COLLATE \"C\"" : ""},
    };
    std::string sql(statement);
    for (const auto& [word, meaning] : words) {
        for (std::size_t at = sql.find(word); at != std::string::npos; at = sql.find(word)) {
            sql.replace(at, word.size(), meaning);
        }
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
        tx.run("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        const std::int64_t current =
            Sql_Int(tx.run("SELECT COALESCE(MAX(version), 0) FROM schema_version").at(0), 0);
        for (std::int64_t version = current + 1;
             version <= static_cast<std::int64_t>(std::size(kMigrations)); ++version) {
            const Migration& step = kMigrations[version - 1];
            for (const std::string_view statement : step.statements) {
                tx.run(forDialect(statement, db.dialect()));
            }
            if (step.fill) {
                step.fill(tx);
            }
            for (const std::string_view statement : step.after) {
                tx.run(forDialect(statement, db.dialect()));
            }
            tx.run("INSERT INTO schema_version (version) VALUES ($1)", {version});
        }
        // Rows written around the service (an operator's SQL, an import) rank from its next start.
        Ranking_FillKeys(tx);
    });
}

}  // namespace matgo
