/*
 * Fills the game's board positions from fixed tables: twelve floor slots, the hand slots of each
 * side laid out by fillHand, and the first point of each captured-pile row. Board_FillGeometry is
 * the only entry point and overwrites any earlier values.
 */
#include "opponent/board_geometry.h"

namespace matgo {

namespace {

// The first six slots lie nearer the centre of the board and the last six further out.
constexpr std::array<BoardPoint, kFloorSlots> kFloorSlotPositions{{
    {227, 175},
    {316, 175},
    {187, 268},
    {339, 268},
    {217, 359},
    {307, 359},
    {137, 175},
    {407, 175},
    {97, 268},
    {429, 268},
    {127, 359},
    {397, 359},
}};

// Index 0 is unused: rows are kinds 1..4 (gwang, yeol, tti, pi).
constexpr std::array<BoardPoint, 5> kComputerPiles{
    {{0, 0}, {4, 91}, {95, 33}, {95, 91}, {245, 91}}};
constexpr std::array<BoardPoint, 5> kUserPiles{
    {{0, 0}, {4, 540}, {95, 482}, {95, 540}, {245, 540}}};

struct HandLayout {
    int left;
    int step;  // the computer's cards overlap, the user's lie apart
    int topRow;
    int bottomRow;
};

// Computer columns run x 399 to 467 in steps of 17; user columns run 389 to 545 in steps of 39.
constexpr HandLayout kComputerHand{399, 17, 52, 77};
constexpr HandLayout kUserHand{389, 39, 481, 539};

void fillHand(PlayerBoard& board, const HandLayout& layout) {
    for (int slot = 0; slot < kHandSlots; ++slot) {
        // Slots 0 to 4 fill the top row and later slots the bottom row in the same columns; slot 7
        // is column 2 of the bottom row.
        const int column = slot % 5;
        board.HandPos[static_cast<std::size_t>(slot)] = {
            static_cast<std::int16_t>(layout.left + layout.step * column),
            static_cast<std::int16_t>(slot < 5 ? layout.topRow : layout.bottomRow)};
    }
}

}  // namespace

void Board_FillGeometry(Game& game) {
    for (std::size_t slot = 0; slot < kFloorSlotPositions.size(); ++slot) {
        game.FloorSlots[slot].X = kFloorSlotPositions[slot].x;
        game.FloorSlots[slot].Y = kFloorSlotPositions[slot].y;
    }
    PlayerBoard& computer = game.Boards[kComputerSide];
    PlayerBoard& user = game.Boards[kUserSide];
    fillHand(computer, kComputerHand);
    fillHand(user, kUserHand);
    // Each side's whole pile array is copied, including the unused index 0.
    computer.PilePos = kComputerPiles;
    user.PilePos = kUserPiles;
}

}  // namespace matgo
