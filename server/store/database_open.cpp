/*
 * Picks the back end from the spec's prefix, opens it and brings its schema up to date before
 * handing it out. Any standard exception from opening or migrating comes out as DatabaseError, so
 * callers catch one type.
 */
#include "store/database.h"
#include "store/postgres_database.h"
#include "store/schema.h"
#include "store/sqlite_database.h"

namespace matgo {

std::unique_ptr<Database> Database_Open(const std::string& spec, int connections) {
    constexpr std::string_view kSqlitePrefix = "sqlite:";
    std::unique_ptr<Database> db;
    try {
        if (spec.starts_with(kSqlitePrefix)) {
            const std::string path = spec.substr(kSqlitePrefix.size());
            // A bare "sqlite:" is refused rather than opened with an empty path.
            if (path.empty()) {
                throw DatabaseError("sqlite: needs a file path");
            }
            db = SqliteDatabase_Open(path, connections);
        } else if (!spec.empty()) {
            db = PostgresDatabase_Open(spec, connections);
        } else {
            throw DatabaseError("no database given");
        }
        Schema_Migrate(*db);
    } catch (const DatabaseError&) {
        // A DatabaseError passes on unchanged, keeping its message.
        throw;
    } catch (const std::exception& e) {
        throw DatabaseError(e.what());
    }
    return db;
}

}  // namespace matgo
