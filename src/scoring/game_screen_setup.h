// The set-up of the game window after sign-in: the hand reset and the board's displays, the house
// rules in the chat, the news window, the monthly contest's offer and the user's ranking.
#pragma once

#include "engine/game.h"

namespace matgo {

void 게임_게임폼셋팅(Game& game);

}  // namespace matgo
