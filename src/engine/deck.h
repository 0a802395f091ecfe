// The deck: the shuffle that makes a deal order, the check of a deal order, and the deal of one
// into the stock, the hands and the floor.
#pragma once

#include <string>
#include <string_view>

#include "engine/game.h"

namespace matgo {

// The deal order for 48 + ServicePiCount cards: two digits per card, first dealt first.
std::string Deck_Shuffle(Game& game);
// Fills Stock, DealOrder, the hands and the floor from a deal order that DealOrder_IsValid
// accepts for cardCount cards (the start of a hand checks it once, before anything is reset).
// Every card is first put back in the stock, those out of play too.
void Deck_Deal(Game& game, int cardCount, std::string_view dealOrder);
// True when the text is a deal order for cardCount cards: 2 digits per card, each card once.
bool DealOrder_IsValid(std::string_view dealOrder, int cardCount);
// True when cardCount cards fit the card table and deal a full hand; the orders of Deck_Shuffle
// for such a count always pass DealOrder_IsValid.
bool DealOrder_CountIsValid(int cardCount);

}  // namespace matgo
