// Consuming items for the game's next hand: at most one service-pi item and one stake item, both
// or neither.
#pragma once

#include <cstdint>
#include <string>

#include "game/payload.h"
#include "store/database.h"

namespace matgo {

// "Yes" when the chosen items were consumed; "ER03" when none was chosen, "ER01" when the
// service-pi item is not held, "ER02" when the stake item is not held (nothing consumed then).
std::string ItemUse_Apply(SqlTransaction& tx, SqlDialect dialect, std::int64_t accountId,
                          const ItemUsePayload& use);

}  // namespace matgo
