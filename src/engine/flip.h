// The flip that finishes a turn: bonus cards and the card turned up from the stock, ppeok, jjok,
// ttadak, four-card captures and sweeps, the collection into the captured pile, the pi the events
// take from the opponent, and the hand-over to scoring and the next turn.
#pragma once

#include <string_view>

#include "engine/floor_and_hand.h"
#include "engine/game.h"

namespace matgo {

// Where a card played or turned up lands, from one look at its month: the floor cards of the
// month already there (as Floor_MonthCards gives them) and the slot and depth they make (as
// Floor_MatchInfo gives them).
struct FloorLanding {
    CardList matches;
    FloorMatch match;
};
FloorLanding Turn_Landing(const Game& game, int card);
// The month's cards once the card lies on their stack: the matches and the card, in card order
// (what Floor_MonthCards gives once the card lies in its slot).
CardList Turn_StackWith(const Game& game, const CardList& matches, int card);

// mode "0" after a card played from the hand, "1" after a bomb placeholder (flip only).
void 게임_뒤집기(Game& game, int player, std::string_view mode);
// Collects the turn's captures into the player's pile.
void Turn_Collect(Game& game, int player);
// The end of a turn: scoring, interpretation and, when play goes on, the next player's turn.
void Turn_Finish(Game& game, int player);

}  // namespace matgo
