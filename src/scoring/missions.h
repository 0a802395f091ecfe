// The mission table: each hand may carry a mission, a named set of one to three cards that the
// winner must hold in the captured pile to multiply the winnings.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace matgo {

struct MissionEntry {
    std::string name;
    std::array<std::int16_t, 5> cards{-1, -1, -1, -1, -1};
    std::int16_t multiplier = 0;
};

// Indices 0 .. u of the built table; the last entry is empty.
using MissionTable = std::vector<MissionEntry>;

// Builds the table from the game's mission source text.
MissionTable Missions_Build();

}  // namespace matgo
