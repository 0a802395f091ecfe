// The deal as the board shows it: the cards slide out in passes to the floor and the hands,
// bonus cards dealt to the floor go to seon and are replaced from the stock, seon's score is
// counted, the floor is regrouped by month and the hands are sorted.
#pragma once

#include "engine/game.h"

namespace matgo {

void dealAndSettle(Game& game);

}  // namespace matgo
