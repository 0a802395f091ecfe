// The first-ppeok bonus: a ppeok in a player's first turn is paid at once by the other player.
#pragma once

#include <string_view>

#include "engine/game.h"

namespace matgo {

// amount: the bonus as decimal text, with a leading "-" for the payer.
void 게임_첫뻑(Game& game, int seat, std::string_view amount);

}  // namespace matgo
