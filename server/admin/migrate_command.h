// matgo-server migrate --from sqlite:PATH --to POSTGRESQL [--replace]: moves a service that
// started on SQLite to PostgreSQL (store/store_copy.h), printing what each side holds.
#pragma once

#include <iosfwd>

#include "admin/command_line.h"

namespace matgo {

// Returns the exit status: 0 copied, 1 refused or failed (the reason on err), 2 not a command.
int Admin_Migrate(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace matgo
