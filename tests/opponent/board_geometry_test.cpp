/*
 * Checks the fixed board positions that Board_FillGeometry writes into the game, namely floor
 * slots, each side's hand positions and each side's capture piles. Each expected point is compared
 * coordinate by coordinate through expectAt.
 */
#include "opponent/board_geometry.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"

namespace matgo {
namespace {

struct Point16 {
    int x;
    int y;
};

// Checks x and y separately so that a failure names the wrong coordinate.
void expectAt(BoardPoint actual, Point16 expected) {
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
}

TEST(BoardGeometry, PlacesFloorHandsAndPilesOnTheirSides) {
    HeadlessPlatform hp;
    Game game(hp.services());
    Board_FillGeometry(game);

    const auto slot = [&](int s) {
        const FloorSlotInfo& info = game.FloorSlots[static_cast<std::size_t>(s)];
        return BoardPoint{info.X, info.Y};
    };
    expectAt(slot(0), {227, 175});
    expectAt(slot(3), {339, 268});
    expectAt(slot(6), {137, 175});
    expectAt(slot(8), {97, 268});
    expectAt(slot(11), {397, 359});

    // The computer's side is board 0, at the top; the user's is board 1, at the bottom.
    const PlayerBoard& computer = game.Boards[0];
    const PlayerBoard& user = game.Boards[1];
    // The computer's hand is two rows of five, stepping 17 pixels ((467 - 399) / 4). The user's
    // steps 39 pixels ((545 - 389) / 4), in rows at y 481 and 539.
    expectAt(computer.HandPos[0], {399, 52});
    expectAt(computer.HandPos[4], {467, 52});
    expectAt(computer.HandPos[5], {399, 77});
    expectAt(computer.HandPos[9], {467, 77});
    expectAt(user.HandPos[0], {389, 481});
    expectAt(user.HandPos[4], {545, 481});
    expectAt(user.HandPos[5], {389, 539});
    expectAt(user.HandPos[9], {545, 539});

    // Yeol sits directly above Tti at the same x, 58 pixels higher on each side.
    expectAt(computer.PilePos[Gwang], {4, 91});
    expectAt(computer.PilePos[Yeol], {95, 33});
    expectAt(computer.PilePos[Tti], {95, 91});
    expectAt(computer.PilePos[Pi], {245, 91});
    expectAt(user.PilePos[Gwang], {4, 540});
    expectAt(user.PilePos[Yeol], {95, 482});
    expectAt(user.PilePos[Tti], {95, 540});
    expectAt(user.PilePos[Pi], {245, 540});
}

}  // namespace
}  // namespace matgo
