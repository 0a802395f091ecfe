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
// The user's click on the button (or card) of the open panel that gives this answer: the value
// of the panel's decision (Go 1 or Stop 0; September 2 or 1; shake 1 or 0; the card taken).
void Panel_Choose(Game& game, QuestionPanel panel, int value);
// The question the panel puts to the user, with the answers it offers.
DecisionPoint Panel_Question(const Game& game, QuestionPanel panel);

void picGostop_MouseDown(Game& game, MouseButton button, int x, int y);
void picGuja_MouseDown(Game& game, MouseButton button, int x, int y);
void picWave_MouseDown(Game& game, MouseButton button, int x, int y);
void picSelect_MouseDown(Game& game, MouseButton button, int x, int y);
void picSelect_MouseUp(Game& game, MouseButton button, int x, int y);

}  // namespace matgo
