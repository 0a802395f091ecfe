// The operator's commands, run on the store without the web front: accounts, items, captures
// and news.
// Passwords are read from standard input, never from the command line.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "accounts/password_hash.h"
#include "admin/command_line.h"
#include "store/database.h"

namespace matgo {

struct AdminContext {
    Database& db;
    PasswordHasher& hasher;
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    std::int64_t now;
};

// Runs the command of the line (its words after the program name). Returns the exit status: 0
// done, 1 refused or failed (the reason on err), 2 not a command.
int Admin_Run(AdminContext& context, const CommandLine& line);

// The "user ..." commands.
int Admin_User(AdminContext& context, const CommandLine& line);

}  // namespace matgo
