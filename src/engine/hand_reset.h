// The hand reset, which returns the tables and the window's controls to their idle form between
// hands.
#pragma once

#include "engine/game.h"

namespace matgo {

void Game_ResetHand(Game& game);
// Zeroes the counters a player keeps for one hand; the set-up of a hand does it too.
void clearHandCounters(PlayerState& player);

}  // namespace matgo
