// The SQLite store: one file in WAL mode with foreign keys on, a connection per request thread.
#pragma once

#include <memory>
#include <string>

#include "store/database.h"

namespace matgo {

std::unique_ptr<Database> SqliteDatabase_Open(const std::string& path, int connections);

}  // namespace matgo
