#include "store/sqlite_database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include "store/connection_pool.h"

namespace matgo {

namespace {

constexpr int kBusyTimeoutMs = 10000;
constexpr int kAttempts = 5;
// SQLite numbers at most 32766 parameters.
constexpr std::size_t kMaxNumberDigits = 5;

class SqliteBusy : public DatabaseError {
  public:
    using DatabaseError::DatabaseError;
};

[[noreturn]] void fail(sqlite3* db, int code, std::string_view what) {
    const std::string message = std::string(what) + ": " + sqlite3_errmsg(db);
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
        throw SqliteBusy(message);
    }
    throw DatabaseError(message);
}

class SqliteConnection {
  public:
    explicit SqliteConnection(const std::string& path) {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw DatabaseError("cannot open " + path + ": " + message);
        }
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        execute("PRAGMA journal_mode = WAL");
        execute("PRAGMA foreign_keys = ON");
        execute("PRAGMA synchronous = FULL");
    }
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;
    ~SqliteConnection() {
        for (auto& [sql, statement] : statements_) {
            sqlite3_finalize(statement.handle);
        }
        sqlite3_close(db_);
    }

    // False while a transaction is open. SQLite ends a transaction by itself after some errors
    // (a full disk, an I/O error), and then no savepoint is left to return to.
    bool inAutocommit() const { return sqlite3_get_autocommit(db_) != 0; }

    void execute(const char* sql) {
        const int code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) {
            fail(db_, code, sql);
        }
    }

    std::vector<SqlRow> run(std::string_view sql, const std::vector<SqlValue>& values) {
        const Statement& prepared = prepare(sql);
        sqlite3_stmt* statement = prepared.handle;
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        bind(prepared, values);
        std::vector<SqlRow> rows;
        int code;
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
            rows.push_back(rowOf(statement));
        }
        sqlite3_reset(statement);
        if (code != SQLITE_DONE) {
            fail(db_, code, sql);
        }
        return rows;
    }

  private:
    // A prepared statement, and for each of its parameters the number N of the value "$N" that
    // it takes (0: none). Looking the names up once here spares a search through all of them
    // per value bound, which a statement with hundreds of values would feel.
    struct Statement {
        sqlite3_stmt* handle = nullptr;
        std::vector<std::size_t> valueOf;
    };

    const Statement& prepare(std::string_view sql) {
        auto it = statements_.find(sql);
        if (it != statements_.end()) {
            return it->second;
        }
        sqlite3_stmt* handle = nullptr;
        const int code =
            sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &handle, nullptr);
        if (code != SQLITE_OK) {
            fail(db_, code, sql);
        }
        Statement statement{handle, {}};
        for (int index = 1; index <= sqlite3_bind_parameter_count(handle); ++index) {
            statement.valueOf.push_back(valueNumber(sqlite3_bind_parameter_name(handle, index)));
        }
        return statements_.emplace(std::string(sql), std::move(statement)).first->second;
    }

    void bind(const Statement& statement, const std::vector<SqlValue>& values) {
        for (std::size_t index = 0; index < statement.valueOf.size(); ++index) {
            const std::size_t number = statement.valueOf[index];
            if (number != 0 && number <= values.size()) {
                bindOne(statement.handle, static_cast<int>(index + 1), values[number - 1]);
            }
        }
    }

    // N of a parameter named "$N"; 0 for any other.
    static std::size_t valueNumber(const char* name) {
        if (name == nullptr || name[0] != '$' || std::strlen(name) > kMaxNumberDigits + 1) {
            return 0;
        }
        std::size_t number = 0;
        for (const char* c = name + 1; *c != '\0'; ++c) {
            if (*c < '0' || *c > '9') {
                return 0;
            }
            number = number * 10 + static_cast<std::size_t>(*c - '0');
        }
        return number;
    }

    void bindOne(sqlite3_stmt* statement, int index, const SqlValue& value) {
        int code;
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            code = sqlite3_bind_int64(statement, index, *number);
        } else {
            const std::string& text = std::get<std::string>(value);
            code = sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                                     SQLITE_TRANSIENT);
        }
        if (code != SQLITE_OK) {
            fail(db_, code, "bind");
        }
    }

    static SqlRow rowOf(sqlite3_stmt* statement) {
        SqlRow row;
        const int columns = sqlite3_column_count(statement);
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
                row.emplace_back();
                continue;
            }
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
            row.emplace_back(std::string(text, sqlite3_column_bytes(statement, c)));
        }
        return row;
    }

    sqlite3* db_ = nullptr;
    std::map<std::string, Statement, std::less<>> statements_;
};

class SqliteTransaction : public SqlTransaction {
  public:
    explicit SqliteTransaction(SqliteConnection& connection) : connection_(connection) {}
    using SqlTransaction::run;
    std::vector<SqlRow> run(std::string_view sql, const std::vector<SqlValue>& values) override {
        return connection_.run(sql, values);
    }

    std::exception_ptr savepoint(const std::function<void(SqlTransaction&)>& work) override {
        connection_.execute("SAVEPOINT part");
        try {
            work(*this);
        } catch (const SqliteBusy&) {
            throw;
        } catch (...) {
            if (connection_.inAutocommit()) {
                throw;
            }
            connection_.execute("ROLLBACK TO part");
            connection_.execute("RELEASE part");
            return std::current_exception();
        }
        connection_.execute("RELEASE part");
        return nullptr;
    }

  private:
    SqliteConnection& connection_;
};

class SqliteDatabase : public Database {
  public:
    SqliteDatabase(std::string path, int connections)
        : pool_([path] { return std::make_unique<SqliteConnection>(path); }, connections) {}

    SqlDialect dialect() const override { return SqlDialect::Sqlite; }

    void transact(TxMode mode, const std::function<void(SqlTransaction&)>& work) override {
        for (int attempt = 1;; ++attempt) {
            try {
                attemptOnce(mode, work);
                return;
            } catch (const SqliteBusy&) {
                if (attempt == kAttempts) {
                    throw;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10 * attempt));
            }
        }
    }

  private:
    void attemptOnce(TxMode mode, const std::function<void(SqlTransaction&)>& work) {
        // Writers of this process queue here rather than in SQLite's busy handler, which polls
        // with growing sleeps and leaves the lock idle between them. Other processes (the
        // administration commands) still meet the busy time-out.
        const bool write = mode != TxMode::Read;
        std::unique_lock<std::mutex> writing(writers_, std::defer_lock);
        if (write) {
            writing.lock();
        }
        auto connection = pool_.borrow();
        // A write begins with the write lock so that its reads cannot go stale before it writes.
        connection->execute(write ? "BEGIN IMMEDIATE" : "BEGIN");
        try {
            SqliteTransaction tx(*connection);
            work(tx);
            connection->execute("COMMIT");
        } catch (...) {
            try {
                connection->execute("ROLLBACK");
            } catch (const DatabaseError&) {
                connection.markBroken();
            }
            throw;
        }
    }

    ConnectionPool<SqliteConnection> pool_;
    std::mutex writers_;
};

// The store holds the password hashes: a new file is readable by the service's user alone.
// SQLite gives its journal files the permissions of the database file.
void createPrivately(const std::string& path) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (file >= 0) {
        ::close(file);
    }
}

}  // namespace

std::unique_ptr<Database> SqliteDatabase_Open(const std::string& path, int connections) {
    createPrivately(path);
    return std::make_unique<SqliteDatabase>(path, connections);
}

}  // namespace matgo
