// matgo-server backup --db sqlite:PATH --to FILE: a copy of the store taken while the service
// runs (store/sqlite_backup.h). A PostgreSQL store is backed up with PostgreSQL's own tools:
// the command prints how.
#pragma once

#include <iosfwd>

#include "admin/command_line.h"

namespace matgo {

// Returns the exit status: 0 written, 1 refused or failed (the reason on err), 2 not a command.
int Admin_Backup(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace matgo
