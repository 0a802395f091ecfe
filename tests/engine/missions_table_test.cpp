/*
 * Checks the mission table that Missions_Build returns. It has 17 entries: the first 16 each have
 * a name, a multiplier of at least 2, and up to five cards with unused places filled with -1. The
 * 17th is empty, with a multiplier of 0.
 */
#include "scoring/missions.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace matgo {
namespace {

using Cards = std::array<std::int16_t, 5>;

TEST(MissionTable, SixteenEntriesAndAnEmptyLastOne) {
    const MissionTable missions = Missions_Build();
    // Sixteen real missions plus one empty entry at index 16.
    ASSERT_EQ(missions.size(), 17u);

    EXPECT_EQ(missions[0].name, "1광과 8광잡기");
    EXPECT_EQ(missions[0].cards, (Cards{0, 28, -1, -1, -1}));
    EXPECT_EQ(missions[0].multiplier, 2);
    EXPECT_EQ(missions[1].name, "고도리 잡기");
    EXPECT_EQ(missions[1].cards, (Cards{4, 12, 29, -1, -1}));
    EXPECT_EQ(missions[1].multiplier, 3);
    // A mission can list a single card, with the other four places set to -1.
    EXPECT_EQ(missions[8].cards, (Cards{40, -1, -1, -1, -1}));
    EXPECT_EQ(missions[15].name, "꼭꼭숨어라 다보인다");
    EXPECT_EQ(missions[15].cards, (Cards{18, 24, 19, -1, -1}));
    EXPECT_EQ(missions[15].multiplier, 2);

    // Only indices 0 to 15 are held to these rules; index 16 is checked on its own below.
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_FALSE(missions[i].name.empty()) << "entry " << i;
        EXPECT_GE(missions[i].multiplier, 2) << "entry " << i;
    }
    EXPECT_TRUE(missions[16].name.empty());
    EXPECT_EQ(missions[16].cards, (Cards{-1, -1, -1, -1, -1}));
    EXPECT_EQ(missions[16].multiplier, 0);
}

// Entries 11 and 12 match field for field, so the table holds 16 entries but only 15 distinct
// missions.
TEST(MissionTable, EntryTwelveRepeatsEntryEleven) {
    const MissionTable missions = Missions_Build();
    EXPECT_EQ(missions[12].name, missions[11].name);
    EXPECT_EQ(missions[12].cards, missions[11].cards);
    EXPECT_EQ(missions[12].multiplier, missions[11].multiplier);
    EXPECT_EQ(missions[11].cards, (Cards{38, 0, 39, -1, -1}));
}

}  // namespace
}  // namespace matgo
