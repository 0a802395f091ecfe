/*
 * Handles the backup command. A store named "sqlite:PATH" is copied to the file by
 * SqliteBackup_Write and its figures are printed. Any other store is taken to be PostgreSQL: only
 * the pg_dump and pg_restore commands for it are printed, with status 1.
 */
#include "admin/backup_command.h"

#include <ostream>

#include "store/sqlite_backup.h"

namespace matgo {

namespace {

constexpr std::string_view kSqlitePrefix = "sqlite:";

void explainPostgres(std::ostream& err, const std::string& db, const std::string& to) {
    err << "a PostgreSQL store is backed up with pg_dump, while the service runs (one consistent\n"
           "snapshot), and restored with pg_restore into an empty database:\n"
           "  pg_dump --format=custom --file='"
        << to << "' '" << db
        << "'\n"
           "  createdb matgo_restored && pg_restore --no-owner --dbname=matgo_restored '"
        << to << "'\n";
}

}  // namespace

int Admin_Backup(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const auto db = line.option("--db");
    const auto to = line.option("--to");
    // "backup" must be the only word, both options must be given, and the target must not be
    // empty.
    if (line.words.size() != 1 || !db || !to || to->empty()) {
        err << "backup needs --db DB and --to FILE\n" << kUsage;
        return 2;
    }
    if (!db->starts_with(kSqlitePrefix)) {
        explainPostgres(err, *db, *to);
        return 1;
    }
    // The "sqlite:" prefix is stripped to leave the file path.
    const SqliteBackupFigures figures = SqliteBackup_Write(db->substr(kSqlitePrefix.size()), *to);
    out << "backup written to " << *to << ": " << figures.accounts << " accounts, "
        << figures.results << " results, " << figures.bytes << " bytes\n";
    return 0;
}

}  // namespace matgo
