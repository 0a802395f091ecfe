// The month's ranking: users ordered by the money they won in the month (net of losses), then by
// wins, then by name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "database.h"

namespace matgo {

struct RankEntry {
    int rank = 0;
    std::string name;
    std::int64_t wins = 0;
    std::int64_t losses = 0;
    std::int64_t draws = 0;
    std::string moneyWon;
};

// Every user with a result in the month, in ranking order.
std::vector<RankEntry> Ranking_Month(SqlTransaction& tx, const std::string& month);

}  // namespace matgo
