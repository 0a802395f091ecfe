// Small procedures every part of the game uses: the pause that keeps events running, and the two
// ways of finding a player's index.
#pragma once

#include <string_view>

#include "engine/game.h"

namespace matgo {

// Pauses the sequence for the given seconds; timers and input keep running meanwhile.
void Util_Wait(Game& game, float seconds);
// The first player (in index order) whose TurnOrder is order; 0 when none is.
int Player_ByOrder(const Game& game, int order);
// 0 for the signed-in user's name, 1 for any other.
int Player_IndexOf(const Game& game, std::string_view name);

}  // namespace matgo
