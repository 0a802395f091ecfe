// The tables of the game service and the steps that bring an older store up to date. Every
// start applies the steps the store has not seen yet, in order, in one transaction.
#pragma once

#include "store/database.h"

namespace matgo {

void Schema_Migrate(Database& db);

}  // namespace matgo
