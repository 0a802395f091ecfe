// The store of the game service: SQL run inside transactions, the same statements on SQLite and
// on PostgreSQL. Every request's reads and changes go through one transaction, so no update is
// lost when many clients report at once; values are always bound parameters ($1, $2, ...).
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace matgo {

using SqlValue = std::variant<std::int64_t, std::string>;
using SqlRow = std::vector<std::optional<std::string>>;  // column texts; nothing for NULL

class DatabaseError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class SqlDialect { Sqlite, Postgres };

// Writes take the rows they change; reads see one consistent state. A snapshot write sees, in
// every statement, the store as it was at its first: a row it locks or changes that another
// transaction changed since then is a lock conflict, and the work runs again (PostgreSQL's
// repeatable read; on SQLite, whose writes hold the whole store from their start, a plain
// write). It is for work that reads, in the statement that waits for a row's lock, other rows
// that the lock's holder may change too: a plain write would read those as they were before.
enum class TxMode { Read, Write, SnapshotWrite };

class SqlTransaction {
  public:
    virtual ~SqlTransaction() = default;
    // Runs one statement with $1, $2, ... bound to the values and returns its rows.
    virtual std::vector<SqlRow> run(std::string_view sql, const std::vector<SqlValue>& values) = 0;
    std::vector<SqlRow> run(std::string_view sql) { return run(sql, {}); }
    // Runs work inside a savepoint of this transaction, so that several independent changes can
    // share one commit. Returns nothing when work finished (its changes stay), or what it threw,
    // with its changes undone and the transaction still open. An error that ends the whole
    // transaction (a lost lock conflict, a dropped connection) passes through: the transaction
    // is then run again from the start, or fails.
    virtual std::exception_ptr savepoint(const std::function<void(SqlTransaction&)>& work) = 0;
};

class Database {
  public:
    virtual ~Database() = default;
    virtual SqlDialect dialect() const = 0;
    // Runs the work in one transaction: committed when it returns, rolled back when it throws.
    // A transaction that loses a lock conflict is run again from the start, so the work must
    // not have effects outside the transaction.
    virtual void transact(TxMode mode, const std::function<void(SqlTransaction&)>& work) = 0;
};

// The row-lock clause a read of a row that the transaction then changes needs. SQLite takes the
// whole database's write lock when a write transaction begins, so it needs none.
std::string_view Sql_ForUpdate(SqlDialect dialect);

// Column values of a result row. A NULL or non-numeric column reads as 0 or "".
std::int64_t Sql_Int(const SqlRow& row, std::size_t column);
std::string Sql_Text(const SqlRow& row, std::size_t column);

// "sqlite:PATH" opens (and creates) an SQLite file; anything else is a PostgreSQL connection
// string ("postgresql://..." or "host=... dbname=..."). At most `connections` connections are
// open at a time. Brings the schema up to date. Throws DatabaseError.
std::unique_ptr<Database> Database_Open(const std::string& spec, int connections);

// Runs work in one transaction and returns what it returns.
template <typename Work>
auto Database_Transact(Database& db, TxMode mode, Work&& work) {
    using Result = decltype(work(std::declval<SqlTransaction&>()));
    std::optional<Result> result;
    db.transact(mode, [&](SqlTransaction& tx) { result = work(tx); });
    return std::move(*result);
}

}  // namespace matgo
