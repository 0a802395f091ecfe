// The result picture's presses: the capture button saves the screen, the OK button dismisses the
// result and readies the board for the next hand; the mission badge opens the mission page.
#pragma once

#include "engine/game.h"
#include "opponent/player_input.h"

namespace matgo {

void picResult_MouseDown(Game& game, MouseButton button, int x, int y);
void imgResult_Click(Game& game, int index);

}  // namespace matgo
