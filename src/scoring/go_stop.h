// What follows a recount: the September animal's choice, the Go/Stop offer, the draw, the
// three-ppeok win or simply the next turn; and the Go and Stop calls.
#pragma once

#include "engine/game.h"

namespace matgo {

// True only when play simply goes on with the next turn; otherwise what comes next has started.
bool 점수_결과해석(Game& game, int player);
void 게임_고(Game& game, int player);
void 게임_스톱(Game& game, int player);

}  // namespace matgo
