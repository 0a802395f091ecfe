// The Go/Stop question: its panel with both buttons and the money that stopping would win, and
// its countdown started; a minimised window stops for the user at once.
#pragma once

#include "engine/game.h"

namespace matgo {

void 게임_고스톱폼셋팅(Game& game);

}  // namespace matgo
