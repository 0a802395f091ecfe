// The recount of one player's points from the cards of the captured pile: gwang, yeol with
// godori, tti with the three ribbon sets, and pi; combinations are announced once per hand.
#pragma once

#include "engine/game.h"

namespace matgo {

void 점수_계산하기(Game& game, int player);

}  // namespace matgo
