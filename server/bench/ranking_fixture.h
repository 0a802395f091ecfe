// Many ranked players at once, for the ranking's benchmark and tests: accounts and their figures
// of a month, written with a few bulk statements inside one transaction.
#pragma once

#include <cstdint>
#include <string>

#include "store/database.h"

namespace matgo::bench {

struct RankedPlayer {
    std::string name;
    std::int64_t wins = 0;
    std::int64_t losses = 0;
    std::int64_t moneyWon = 0;  // net, in points
};

// Player i (from 0) of the fixture: a fixed mix of gains, losses and nothing, with many players
// sharing an amount and, among those, their wins.
RankedPlayer RankingFixture_Player(std::int64_t index);

// Adds players 0 .. count - 1 with their figures of the month. The accounts cannot sign in.
void RankingFixture_Add(Database& db, const std::string& month, std::int64_t count);

}  // namespace matgo::bench
