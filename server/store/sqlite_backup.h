// A copy of an SQLite store taken while the service writes to it, with SQLite's online backup:
// the copy is the store as one committed transaction left it. A reader of a store in WAL mode
// holds up no writer, so the service goes on booking while the copy is made.
#pragma once

#include <cstdint>
#include <string>

namespace matgo {

struct SqliteBackupFigures {
    std::int64_t accounts = 0;
    std::int64_t results = 0;
    std::int64_t bytes = 0;
};

// Copies the store at `path` to `toPath`: written to a temporary file beside it, checked,
// flushed, and only then renamed onto it, so that a failed backup leaves no half file and an
// earlier backup of that name stays whole until the new one is. The file is readable by its
// owner alone, as it holds the password hashes. Throws DatabaseError.
SqliteBackupFigures SqliteBackup_Write(const std::string& path, const std::string& toPath);

}  // namespace matgo
