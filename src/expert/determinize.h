// What the computer (or the user, where the expert plays the user's side) cannot see at a
// decision and the deals consistent with it. The unseen cards are the other player's hand and
// the stock; the search knows them only as a set, with the places of the
// deal order they were dealt from, and fills those places with a seeded shuffle of the set in
// card order. Two hands that differ only in where the unseen cards lie therefore give the same
// deals from the same seed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/random.h"

namespace matgo {

struct UnseenCards {
    std::vector<std::int16_t> cards;   // in card order
    std::vector<std::int16_t> places;  // the deal-order places they were dealt from, in order
};

// Read from the game at a decision of `seat` (the computer unless told): the other player's hand
// and the stock. The deal order is the hand's own.
UnseenCards Unseen_Read(const Game& game, std::string_view dealOrder, int seat = kComputer);
// The deal order with the unseen cards shuffled over their places.
std::string Deal_Determinize(std::string_view dealOrder, const UnseenCards& unseen, Random& random);

}  // namespace matgo
