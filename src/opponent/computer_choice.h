// The computer's choice of the card to play: a fixed priority over what a hand card would capture
// from the floor, bonus cards first when they are worth it, then a bomb placeholder. A user who
// let the turn run out gets the lowest card of the hand.
#pragma once

#include "engine/game.h"

namespace matgo {

// A card number, or -1 when a bomb placeholder is to be played instead.
int Robot_ChooseCard(const Game& game, int player);
// The computer's priority rule for any player, whoever it is (a robot playing the user's side).
int Robot_ChooseCardByRules(const Game& game, int player);
bool Check_MatchesFloor(const Game& game, int card);
int Check_FloorGwang(const Game& game, int card);
int Check_FloorYeol(const Game& game, int card);
int Check_FloorTti(const Game& game, int card);
int Check_FloorPi(const Game& game, int card);
int Check_FloorDoublePi(const Game& game, int card);
int Check_BonusInHand(const Game& game, int player);

}  // namespace matgo
