// Small procedures every part of the game uses: the pause that keeps events running, and the two
// ways of finding a player's index.
#pragma once

#include <string_view>

#include "engine/game.h"

namespace matgo {

// Pauses the sequence for the given seconds; timers and input keep running meanwhile.
void Util_Wait(Game& game, float seconds);
// Pauses in steps of the given seconds until the timer is found turned off after a step.
void Util_WaitWhileEnabled(Game& game, const TimerControl& timer, float stepSeconds);
// The first player (in index order) whose TurnOrder is order; 0 when none is.
int Player_ByOrder(const Game& game, int order);
// 0 for the signed-in user's name, 1 for any other.
int Player_IndexOf(const Game& game, std::string_view name);

}  // namespace matgo
