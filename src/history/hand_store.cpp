/*
 * Keeps encoded hand records as blobs in one SQLite table, opening the file lazily and holding the
 * connection until destruction. keep opens with creation, making the folder too, and writes one
 * row inside an immediate transaction; success clears problem(). latest opens without creation, so
 * a missing file yields no hands. Failures go through fail, which adds SQLite's own message when a
 * connection exists.
 */
#include "history/hand_store.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "records/record_codec.h"

namespace matgo {

namespace {

constexpr const char* kFileName = "hands.sqlite";
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS hands ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " record BLOB NOT NULL)";
// A second copy of the program may be writing its hand at the same moment.
constexpr int kBusyMilliseconds = 2000;

// A prepared statement, finalized however the function leaves.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        // A failed prepare leaves statement_ null; callers test the object before using it, and
        // finalizing null does nothing.
        sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr);
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return statement_; }
    explicit operator bool() const { return statement_ != nullptr; }

  private:
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace

HandStore::HandStore(std::string folder) : folder_(std::move(folder)) {}

HandStore::~HandStore() {
    sqlite3_close(db_);
}

std::string HandStore::path() const {
    return (std::filesystem::path(folder_) / kFileName).string();
}

bool HandStore::fail(const std::string& what) {
    problem_ = what;
    if (db_ != nullptr) {
        problem_ += ": ";
        problem_ += sqlite3_errmsg(db_);
    }
    return false;
}

bool HandStore::open(bool create) {
    if (db_ != nullptr) {
        return true;
    }
    if (create) {
        std::error_code error;
        std::filesystem::create_directories(folder_, error);
        if (error) {
            problem_ = "cannot make " + folder_ + ": " + error.message();
            return false;
        }
    }
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    // SQLite usually hands back a connection even when opening fails, so fail reads its message
    // before the handle is closed; db_ is then reset so the next call tries again.
    if (sqlite3_open_v2(path().c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        fail("cannot open " + path());
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    // A lock held by another connection is waited on for up to 2000 ms instead of failing at once.
    sqlite3_busy_timeout(db_, kBusyMilliseconds);
    if (sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        fail("cannot prepare " + path());
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    return true;
}

bool HandStore::keep(const HandRecord& record) {
    if (!open(true)) {
        return false;
    }
    const std::string bytes = Record_Encode(record);
    // BEGIN IMMEDIATE takes the write lock at the start, so a busy file fails here, after the busy
    // wait, rather than midway through the insert.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail("cannot write " + path());
    }
    Statement insert(db_, "INSERT INTO hands (record) VALUES (?)");
    const bool written =
        insert &&
        sqlite3_bind_blob(insert.get(), 1, bytes.data(), static_cast<int>(bytes.size()),
                          SQLITE_TRANSIENT) == SQLITE_OK &&
        sqlite3_step(insert.get()) == SQLITE_DONE;
    if (!written || sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        fail("cannot write " + path());
        // fail runs before ROLLBACK so that the message is the failing step's, not the rollback's.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    problem_.clear();
    return true;
}

std::vector<StoredHand> HandStore::latest(int count) {
    std::vector<StoredHand> hands;
    if (!open(false)) {
        return hands;
    }
    Statement select(db_, "SELECT id, record FROM hands ORDER BY id DESC LIMIT ?");
    // The bound count is the LIMIT. Ids are AUTOINCREMENT, so descending id order gives the newest
    // first.
    if (!select || sqlite3_bind_int(select.get(), 1, count) != SQLITE_OK) {
        fail("cannot read " + path());
        return hands;
    }
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(select.get(), 1));
        const int size = sqlite3_column_bytes(select.get(), 1);
        // An empty blob comes back as a null pointer; it is read as an empty view and is decoded,
        // or skipped, like any other record.
        std::optional<HandRecord> record = Record_Decode(
            std::string_view(bytes == nullptr ? "" : bytes, static_cast<std::size_t>(size)));
        if (record) {
            hands.push_back({sqlite3_column_int64(select.get(), 0), std::move(*record)});
        }
    }
    return hands;
}

std::string HandStore_Folder(const char* dataHome, const char* home) {
    std::filesystem::path base;
    // Example: dataHome "/d" gives "/d" plus the store's folder. A null or empty dataHome with
    // home "/h" gives "/h/.local/share" plus the folder. With both missing, the base is the
    // relative ".local/share".
    if (dataHome != nullptr && *dataHome != '\0') {
        base = dataHome;
    } else {
        base = std::filesystem::path(home != nullptr ? home : "") / ".local" / "share";
    }
    return (base / "velmora-matgo").string();
}

}  // namespace matgo
