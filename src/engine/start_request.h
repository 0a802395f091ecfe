// The start button's request: the balance check (the stake lowered, or the hand refused), the
// shuffle animation, the shuffle and the deal, the mission and the first turn.
#pragma once

#include <string_view>

#include "engine/game.h"

namespace matgo {

// The start button's request (game flow): balance check, shuffle, set-up, mission, first turn.
void 진행_게임시작하기(Game& game);
// True when the user's balance does not cover StakeFactor stakes.
bool Money_IsShort(const Game& game);
// The caption of the notices of a short balance: the stake lowered, or the hand refused.
inline constexpr std::string_view kShortBalanceCaption = "게임정수부족";

}  // namespace matgo
