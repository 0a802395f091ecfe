/*
 * Makes a checked copy of an SQLite store. SqliteBackup_Write opens the live store, creates an
 * empty owner-only file beside the target, and fills it through SQLite's online backup. It then
 * runs a quick check and counts accounts and results in the copy, and only after that renames it
 * onto the target and flushes the folder. Any failure before the rename removes the partial file
 * and passes the error on.
 */
#include "store/sqlite_backup.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "store/database.h"

namespace matgo {

namespace {

constexpr int kBusyTimeoutMs = 10000;
// A backup step that meets the store locked (a checkpoint, a writer from another process in
// rollback mode) is tried again, this often.
constexpr int kAttempts = 100;
constexpr std::chrono::milliseconds kRetryWait{50};

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Connection = std::unique_ptr<sqlite3, Closer>;

// The busy time-out lets statements on these connections wait out a lock held elsewhere rather
// than fail at once.
Connection open(const std::string& path, int flags) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw DatabaseError("cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return Connection(db);
}

std::int64_t count(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    // -1 marks a query that gave no row, since COUNT(*) itself is never negative.
    std::int64_t value = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        value = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    if (value < 0) {
        throw DatabaseError(std::string("the backup cannot be read: ") + sqlite3_errmsg(db));
    }
    return value;
}

// Copies every page in one step, so the copy is one state of the store; a step that finds the
// store busy starts over.
void copyPages(sqlite3* from, sqlite3* to) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (backup == nullptr) {
        throw DatabaseError(std::string("the backup cannot start: ") + sqlite3_errmsg(to));
    }
    int code = SQLITE_OK;
    // Passing -1 copies all remaining pages in one step. Each busy or locked result waits 50 ms
    // before trying again, so the retries add about 100 × 50 ms = 5 s of waiting, besides any busy
    // time-out, before the last code is reported.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        code = sqlite3_backup_step(backup, -1);
        if (code != SQLITE_BUSY && code != SQLITE_LOCKED) {
            break;
        }
        std::this_thread::sleep_for(kRetryWait);
    }
    sqlite3_backup_finish(backup);
    if (code != SQLITE_DONE) {
        throw DatabaseError(std::string("the backup failed: ") + sqlite3_errstr(code));
    }
}

void checkWhole(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    std::string verdict;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    // Only the single word "ok" passes; any other verdict, or none at all, rejects the copy.
    if (verdict != "ok") {
        throw DatabaseError("the backup is damaged: " + verdict);
    }
}

void flushFolderOf(const std::string& path) {
    const std::string folder = std::filesystem::absolute(path).parent_path().string();
    // A rename lasts through a crash only once the folder's entry is flushed. A folder that cannot
    // be opened is left unflushed, without an error.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

SqliteBackupFigures SqliteBackup_Write(const std::string& path, const std::string& toPath) {
    // Read and write, never create: a reader of a WAL store needs its shared-memory file.
    const Connection from = open(path, SQLITE_OPEN_READWRITE);
    const std::string partial = toPath + ".partial";
    // A partial file left by an earlier failed run goes first, so that O_EXCL can create a fresh
    // one with mode 0600. SQLite then opens it without creating it and keeps those permissions.
    std::filesystem::remove(partial);
    const int file = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (file < 0) {
        throw DatabaseError("cannot create " + partial);
    }
    ::close(file);
    SqliteBackupFigures figures;
    try {
        const Connection to = open(partial, SQLITE_OPEN_READWRITE);
        copyPages(from.get(), to.get());
        checkWhole(to.get());
        figures.accounts = count(to.get(), "SELECT COUNT(*) FROM accounts");
        figures.results = count(to.get(), "SELECT COUNT(*) FROM results");
    } catch (...) {
        std::filesystem::remove(partial);
        throw;
    }
    // The backup's pages were written through its own journal and flushed at its commit.
    std::error_code error;
    std::filesystem::rename(partial, toPath, error);
    if (error) {
        std::filesystem::remove(partial);
        throw DatabaseError("cannot name the backup " + toPath + ": " + error.message());
    }
    flushFolderOf(toPath);
    figures.bytes = static_cast<std::int64_t>(std::filesystem::file_size(toPath));
    return figures;
}

}  // namespace matgo
