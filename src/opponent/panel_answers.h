// The answers of the four question panels, shared by their click handlers and their countdowns.
// A handler first checks that its panel is open; a countdown has already closed it and sends its
// press straight here.
#pragma once

#include "engine/game.h"
#include "opponent/player_input.h"

namespace matgo {

enum class QuestionPanel { GoStop, September, Shake, Choice };

// A left-button press at (x, y) of the panel (for the two-card choice, the release): a press on
// one of its buttons or cards answers it, anywhere else nothing happens.
void Panel_Answer(Game& game, QuestionPanel panel, int x, int y);

void picGostop_MouseDown(Game& game, MouseButton button, int x, int y);
void picGuja_MouseDown(Game& game, MouseButton button, int x, int y);
void picWave_MouseDown(Game& game, MouseButton button, int x, int y);
void picSelect_MouseDown(Game& game, MouseButton button, int x, int y);
void picSelect_MouseUp(Game& game, MouseButton button, int x, int y);

}  // namespace matgo
