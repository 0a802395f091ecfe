// The user's mouse and keys on the game window: hand cards pressed, hovered and released (with the
// power bar of a right press), the bomb placeholders, the board picture (its buttons and dragging
// the window) and the arrow keys for the card speed.
#pragma once

#include "engine/game.h"

namespace matgo {

enum class MouseButton { Left = 1, Right = 2, Middle = 4 };
// The key codes Form_KeyDown knows: the arrow keys' virtual-key codes.
constexpr int kKeyLeft = 37;
constexpr int kKeyRight = 39;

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

}  // namespace matgo
