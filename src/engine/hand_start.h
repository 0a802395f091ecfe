// The start of a hand: the players set up, the first player chosen, the deck laid on the stock,
// then dealt and settled.
#pragma once

#include <string>
#include <string_view>

#include "engine/game.h"

namespace matgo {

// Sets up and deals a hand; returns at once while a hand runs.
void 게임_시작(Game& game, int cardCount, std::string_view dealOrder, std::string firstName);

}  // namespace matgo
