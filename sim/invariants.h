// Checks that hold after every hand: every card in play is in exactly one place and the tables
// (the card table's location masks among them) agree with each other, money moved from one player to the other without loss, no balance is
// negative, and the record counters moved by exactly one win and one loss, or one draw each.
#pragma once

#include <string>
#include <vector>

#include "engine/game.h"

namespace matgo::sim {

// What the players held before the hand started.
struct HandBaseline {
    std::string userMoney;
    std::string computerMoney = "1000000";
    std::string userWins;
    std::string userLosses;
    std::string userDraws;
};

HandBaseline Baseline_Take(const Game& game);

// Each violated invariant as a line of text; empty when all hold.
std::vector<std::string> CheckCardPlaces(const Game& game);
std::vector<std::string> CheckMoneyAndCounters(const Game& game, const HandBaseline& before);

}  // namespace matgo::sim
