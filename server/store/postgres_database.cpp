/*
 * The PostgreSQL Database. Connections come from a ConnectionPool, each with its own cache of
 * prepared statements. transact borrows a connection and opens a transaction in the mode's
 * isolation. It wraps that transaction in a PostgresTransaction, runs the work and commits. A
 * serialization failure, deadlock or dropped connection runs the whole work again, up to kAttempts
 * times. A dropped or in-doubt connection is marked broken, so the pool discards it.
 */
#include "store/postgres_database.h"

#include <pqxx/pqxx>

#include <map>

#include "store/connection_pool.h"

namespace matgo {

namespace {

// Tries per transaction, the first included; the failure on the last try is rethrown.
constexpr int kAttempts = 5;

// A connection with its prepared statements, named by the order in which they were first used.
class PostgresConnection {
  public:
    explicit PostgresConnection(const std::string& connectionString)
        : connection_(connectionString) {}

    pqxx::connection& connection() { return connection_; }

    // Names are per connection, "s0", "s1", ... in the order the SQL is first seen, and each text
    // is prepared once per connection. The name is stored only after prepare succeeds, so a failed
    // prepare leaves nothing cached.
    const std::string& statementName(std::string_view sql) {
        auto it = names_.find(sql);
        if (it == names_.end()) {
            const std::string name = "s" + std::to_string(names_.size());
            connection_.prepare(name, std::string(sql));
            it = names_.emplace(std::string(sql), name).first;
        }
        return it->second;
    }

  private:
    pqxx::connection connection_;
    // std::less<> lets find take the string_view without building a string.
    std::map<std::string, std::string, std::less<>> names_;
};

class PostgresTransaction : public SqlTransaction {
  public:
    PostgresTransaction(PostgresConnection& connection, pqxx::dbtransaction& work)
        : connection_(connection), work_(work) {}
    using SqlTransaction::run;

    std::vector<SqlRow> run(std::string_view sql, const std::vector<SqlValue>& values) override {
        // Every value goes as text, with integers in decimal, so one dynamic parameter list
        // carries both kinds.
        std::vector<std::string> texts;
        texts.reserve(values.size());
        for (const SqlValue& value : values) {
            if (const auto* number = std::get_if<std::int64_t>(&value)) {
                texts.push_back(std::to_string(*number));
            } else {
                texts.push_back(std::get<std::string>(value));
            }
        }
        const pqxx::result result = work_.exec_prepared(connection_.statementName(sql),
                                                        pqxx::prepare::make_dynamic_params(texts));
        std::vector<SqlRow> rows;
        rows.reserve(result.size());
        for (const pqxx::row& r : result) {
            SqlRow row;
            for (const pqxx::field& f : r) {
                // NULL becomes nullopt; every other field becomes its text.
                row.push_back(f.is_null() ? std::nullopt : std::optional<std::string>(f.c_str()));
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

    // Plain SAVEPOINT statements rather than pqxx::subtransaction: libpqxx 6 begins a
    // subtransaction only at its first unprepared statement, so prepared statements run in it
    // would run outside any savepoint, and the rollback would return to nothing.
    std::exception_ptr savepoint(const std::function<void(SqlTransaction&)>& work) override {
        work_.exec0("SAVEPOINT part");
        try {
            work(*this);
        } catch (const pqxx::transaction_rollback&) {
            throw;
        } catch (const pqxx::broken_connection&) {
            throw;
        } catch (const pqxx::in_doubt_error&) {
            throw;
        } catch (...) {
            // The rollback undoes only work's changes, and the release removes the savepoint so
            // the next call can set "part" again. The error is returned, not thrown, and the
            // transaction stays open.
            work_.exec0("ROLLBACK TO SAVEPOINT part");
            work_.exec0("RELEASE SAVEPOINT part");
            return std::current_exception();
        }
        work_.exec0("RELEASE SAVEPOINT part");
        return nullptr;
    }

  private:
    PostgresConnection& connection_;
    pqxx::dbtransaction& work_;
};

class PostgresDatabase : public Database {
  public:
    PostgresDatabase(const std::string& connectionString, int connections)
        : pool_(
              [connectionString] { return std::make_unique<PostgresConnection>(connectionString); },
              connections) {}

    SqlDialect dialect() const override { return SqlDialect::Postgres; }

    void transact(TxMode mode, const std::function<void(SqlTransaction&)>& work) override {
        // Any exception other than the three caught below leaves at once, without a retry.
        for (int attempt = 1;; ++attempt) {
            try {
                attemptOnce(mode, work);
                return;
            } catch (const pqxx::serialization_failure&) {
                if (attempt == kAttempts) {
                    throw;
                }
            } catch (const pqxx::deadlock_detected&) {
                if (attempt == kAttempts) {
                    throw;
                }
            } catch (const pqxx::broken_connection&) {
                // The connection was dropped and is not reused; one more try on a fresh one.
                if (attempt == kAttempts) {
                    throw;
                }
            }
        }
    }

  private:
    void attemptOnce(TxMode mode, const std::function<void(SqlTransaction&)>& work) {
        // The lease gives the connection back when it leaves scope, even while an exception
        // passes. markBroken before the rethrow makes the pool drop it instead of keeping it.
        auto connection = pool_.borrow();
        try {
            if (mode == TxMode::SnapshotWrite) {
                // libpqxx sends the isolation level with the BEGIN: no round trip of its own.
                pqxx::transaction<pqxx::repeatable_read> tx(connection->connection());
                runIn(*connection, tx, work);
            } else {
                // pqxx::work runs at the server's default isolation (read committed unless
                // configured otherwise); Read mode only adds read-only.
                pqxx::work tx(connection->connection());
                if (mode == TxMode::Read) {
                    tx.exec0("SET TRANSACTION READ ONLY");
                }
                runIn(*connection, tx, work);
            }
        } catch (const pqxx::broken_connection&) {
            connection.markBroken();
            throw;
        } catch (const pqxx::in_doubt_error&) {
            // An in-doubt commit's outcome is unknown, so the connection is not reused; transact
            // does not retry this error.
            connection.markBroken();
            throw;
        }
    }

    static void runIn(PostgresConnection& connection, pqxx::dbtransaction& tx,
                      const std::function<void(SqlTransaction&)>& work) {
        PostgresTransaction sqlTx(connection, tx);
        work(sqlTx);
        // The commit happens only after the work returns; if the work throws, the transaction
        // object is destroyed uncommitted and pqxx aborts it.
        tx.commit();
    }

    ConnectionPool<PostgresConnection> pool_;
};

}  // namespace

std::unique_ptr<Database> PostgresDatabase_Open(const std::string& connectionString,
                                                int connections) {
    try {
        // The pool opens a connection only at its first borrow, so a bad connection string shows
        // up during the schema migration that Database_Open runs next.
        return std::make_unique<PostgresDatabase>(connectionString, connections);
    } catch (const pqxx::failure& e) {
        throw DatabaseError(e.what());
    }
}

}  // namespace matgo
