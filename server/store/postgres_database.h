// The PostgreSQL store, for several service instances sharing one database.
#pragma once

#include <memory>
#include <string>

#include "store/database.h"

namespace matgo {

std::unique_ptr<Database> PostgresDatabase_Open(const std::string& connectionString,
                                                int connections);

}  // namespace matgo
