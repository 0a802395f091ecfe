// The user's input on the game window: hand cards pressed, hovered and released, bomb
// placeholders, the board picture (buttons and dragging), the arrow keys for the card speed, and
// the decision panels with their set-ups and answers.
#pragma once

#include <string_view>

#include "engine/game.h"

namespace matgo {

enum class MouseButton { Left = 1, Right = 2, Middle = 4 };

void 카드_MouseMove(Game& game, int index);
void 카드_MouseDown(Game& game, int index, MouseButton button);
void 카드_MouseUp(Game& game, int index);
void 폭탄패_MouseDown(Game& game, int index);
void 폭탄패_MouseUp(Game& game, int index);
void 폭탄패_Click(Game& game, int index);
void 픽쳐_게임판_MouseDown(Game& game, MouseButton button, int x, int y);
void 픽쳐_게임판_MouseMove(Game& game, bool leftHeld, int x, int y);
void 픽쳐_게임판_MouseUp(Game& game, MouseButton button, int x, int y);
void Form_KeyDown(Game& game, int keyCode);

void picGostop_MouseDown(Game& game, MouseButton button, int x, int y);
void picGuja_MouseDown(Game& game, MouseButton button, int x, int y);
void picWave_MouseDown(Game& game, MouseButton button, int x, int y);
void picSelect_MouseDown(Game& game, MouseButton button, int x, int y);
void picSelect_MouseUp(Game& game, MouseButton button, int x, int y);
void picResult_MouseDown(Game& game, MouseButton button, int x, int y);
void imgResult_Click(Game& game, int index);

void 게임_흔듬폼셋팅(Game& game, int card);
void 게임_흔듬확인폼셋팅(Game& game, int player, int card);
void 게임_총통폼셋팅(Game& game, int player, int month);
void 게임_구열폼셋팅(Game& game);
void 게임_선택폼셋팅(Game& game, int cardA, int cardB, int played, std::string_view flag);

}  // namespace matgo
