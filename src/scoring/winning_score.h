// The winning score of a hand with its multipliers (Go calls, shakes and bombs, seven yeol, a
// mission) and the penalties of the loser (nothing captured, gwangbak, pibak), and the money that
// stopping now would win the user.
#pragma once

#include <cstdint>
#include <string>

#include "engine/game.h"

namespace matgo {

// missionMultiplier 0 leaves the mission out (the Go/Stop preview).
std::int32_t WinningScore(const Game& game, int winner, int missionMultiplier);
std::string Calc_StopWinnings(const Game& game);

}  // namespace matgo
