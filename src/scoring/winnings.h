// A player's running winnings over the hands of a program run.
#pragma once

#include <string_view>

#include "engine/game.h"

namespace matgo {

// Adds (or subtracts) an amount to the player's winnings and redraws the winnings line.
void Winnings_Adjust(Game& game, int player, std::string_view amount, bool add);

}  // namespace matgo
