// The fixed geometry of the board, in board pixels: the twelve floor slots, the ten hand slots of
// each side and the first position of each captured-pile row. The computer plays on the top side
// (board 0), the user on the bottom side (board 1), since boards are indexed by IsUser.
#pragma once

#include "engine/game.h"

namespace matgo {

constexpr int kComputerSide = 0;
constexpr int kUserSide = 1;

// Fills FloorSlots X/Y and both boards' HandPos and PilePos (kinds 1..4).
void Board_FillGeometry(Game& game);

}  // namespace matgo
