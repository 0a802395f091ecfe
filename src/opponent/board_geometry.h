// The fixed geometry of the board, in board pixels: the twelve floor slots, the ten hand slots of
// each side, the first position of each captured-pile row, and the buttons painted on the board.
// The computer plays on the top side (board 0), the user on the bottom side (board 1), since
// boards are indexed by IsUser.
#pragma once

#include <string_view>

#include "engine/game.h"

namespace matgo {

constexpr int kComputerSide = 0;
constexpr int kUserSide = 1;

// Fills FloorSlots X/Y and both boards' HandPos and PilePos (kinds 1..4).
void Board_FillGeometry(Game& game);

// A two-frame button picture on the board: normal frame at source x 0, pressed at x = width.
struct BoardButton {
    std::string_view picture;
    Rect at;
};

constexpr BoardButton kMinimiseButton{"btn_GameMenu_Min.gif", {726, 4, 31, 20}};
constexpr BoardButton kOptionsButton{"btn_GameMenu_Option.gif", {693, 4, 31, 20}};
constexpr BoardButton kExitButton{"btn_GameMenu_Exit2.gif", {759, 4, 31, 20}};
constexpr BoardButton kStartButton{"btn_GameStart.gif", {229, 366, 179, 55}};
constexpr BoardButton kItemButton{"btn_Item.gif", {421, 366, 149, 56}};

}  // namespace matgo
