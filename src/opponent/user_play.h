// What a hand card the user plays becomes: a bonus card's play, a plain play, a bomb when the
// user holds the month's other three and the floor has the fourth, or the shake question when
// the floor has none of the month.
#pragma once

#include "engine/game.h"

namespace matgo {

void playFromHand(Game& game, int card, int power);

}  // namespace matgo
