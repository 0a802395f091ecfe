// What came of a hand, read from the game once it has ended: who won, the points, the Go calls,
// the shakes and bombs, the mission met and the money the user's balance gained or lost.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/game.h"
#include "records/hand_record.h"

namespace matgo {

// A hand still running reads as unfinished.
HandOutcome Outcome_Read(const Game& game, std::int64_t userBalanceAtDeal);
// An amount of money as a whole number; nothing when the text is not one or does not fit.
std::optional<std::int64_t> Money_Whole(std::string_view amount);

}  // namespace matgo
