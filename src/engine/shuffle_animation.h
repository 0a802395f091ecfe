// The shuffle animation over the stock, which the start request plays before the deal.
#pragma once

#include "engine/game.h"

namespace matgo {

// The shuffle animation's tick.
void tmrMix_Timer(Game& game);

}  // namespace matgo
