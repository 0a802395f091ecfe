// The buttons painted on the board picture (chat stop, minimise, options, exit, start, item, own
// character): one hit test for every press (phase 0) and release (phase 1) on the board.
#pragma once

#include "engine/game.h"

namespace matgo {

// True when the point lies in a button's area (the click is taken, whatever it did).
bool Board_HitTest(Game& game, int x, int y, int phase);
// The actions of the menu and item buttons once the press has been shown.
void Board_MinimiseWindow(Game& game);
void Board_OpenOptions(Game& game);
void Board_ConfirmExit(Game& game);
void Board_OpenItems(Game& game);

}  // namespace matgo
