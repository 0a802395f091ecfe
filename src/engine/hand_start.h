// The start of a hand: the players set up, the first player chosen, the deck laid on the stock,
// then dealt and settled.
#pragma once

#include <string>
#include <string_view>

#include "engine/game.h"

namespace matgo {

// Sets up and deals a hand; returns at once while a hand runs or when the deal order is not one
// for cardCount cards (DealOrder_IsValid).
void 게임_시작(Game& game, int cardCount, std::string_view dealOrder, std::string firstName);
// The same for a deal order the game shuffled itself (Deck_Shuffle): only its count is checked.
void Hand_StartShuffled(Game& game, int cardCount, std::string_view dealOrder,
                        std::string firstName);

}  // namespace matgo
