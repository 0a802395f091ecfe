/*
 * Runs the migrate command: opens the SQLite source and the PostgreSQL target, copies one into the
 * other with StoreCopy_Run, prints each table's row counts and the balance sums on both sides, and
 * turns the outcome into the exit status. Only a non-empty target is caught here as a refusal;
 * other exceptions leave the function.
 */
#include "admin/migrate_command.h"

#include <iomanip>
#include <ostream>

#include "store/store_copy.h"

namespace matgo {

namespace {

// Each side's own connection: the copy is one transaction on each.
constexpr int kConnections = 1;

void printFigures(std::ostream& out, const StoreCopied& copied) {
    out << std::left << std::setw(20) << "table" << std::right << std::setw(14) << "SQLite"
        << std::setw(14) << "PostgreSQL"
        << "\n";
    for (std::size_t i = 0; i < copied.from.rows.size(); ++i) {
        const auto& [table, rows] = copied.from.rows[i];
        // The target's counts are matched to the source's tables by position, with 0 where the
        // target lists fewer tables.
        const std::int64_t copiedRows = i < copied.to.rows.size() ? copied.to.rows[i].second : 0;
        out << std::left << std::setw(20) << table << std::right << std::setw(14) << rows
            << std::setw(14) << copiedRows << "\n";
    }
    out << "sum of balances\n  SQLite      " << copied.from.balanceSum << "\n  PostgreSQL  "
        << copied.to.balanceSum << "\n";
}

}  // namespace

int Admin_Migrate(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const auto from = line.option("--from");
    const auto to = line.option("--to");
    // The source must start with "sqlite:" and the target must not, so a copy from SQLite to
    // SQLite is refused with status 2.
    if (line.words.size() != 1 || !from || !to || !from->starts_with("sqlite:") ||
        to->starts_with("sqlite:")) {
        err << "migrate needs --from sqlite:PATH and --to a PostgreSQL connection string\n"
            << kUsage;
        return 2;
    }
    try {
        // Both stores are brought up to this version's schema first, as a start would.
        const auto source = Database_Open(*from, kConnections);
        const auto target = Database_Open(*to, kConnections);
        const StoreCopied copied = StoreCopy_Run(*source, *target, line.has("--replace"));
        printFigures(out, copied);
        // The figures are printed before this check, so they are shown even when they differ.
        if (!copied.committed) {
            err << "the figures differ: nothing was copied\n";
            return 1;
        }
        out << "copied: every table's rows and the sum of balances agree\n";
        return 0;
    } catch (const StoreNotEmpty& e) {
        err << e.what() << ": nothing was copied (--replace empties it first)\n";
        return 1;
    }
}

}  // namespace matgo
