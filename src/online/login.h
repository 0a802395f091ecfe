// The login window's behaviour: showing it, focus and keys of its text boxes, its clickable
// areas, and the login itself: the request to the game server, every answer it can give (unknown
// member, refusal, a newer build, an answer that cannot be understood) and the sign-in online or
// offline.
#pragma once

#include "engine/game.h"
#include "online/login_window.h"
#include "opponent/player_input.h"

namespace matgo {

constexpr int kEnterKey = 13;

// The window comes up: the banner is placed and sent to its page, the name box takes the focus.
void frmNet_Activate(Game& game, LoginWindow& window);
// The banner's page has loaded.
void webLogin_DocumentComplete(LoginWindow& window);
// Moves the focus to a text box; the box losing it turns white, the one taking it tinted.
void frmNet_Focus(LoginWindow& window, int box);
// A key typed into a text box; true when the key was consumed.
bool 박스_로그인_KeyPress(Game& game, LoginWindow& window, int box, int key);
void frmNet_MouseDown(Game& game, LoginWindow& window, MouseButton button, int x, int y);
// The login procedure behind the login area.
void frmNet_Login(Game& game, LoginWindow& window);
// Unloads the login window (signed in, or the program closes down).
void frmNet_Unload(Game& game, LoginWindow& window);
// The user closed the login window from outside it (its close box): without a sign-in the game
// window unloads and the program ends.
void frmNet_Closed(Game& game, LoginWindow& window);

}  // namespace matgo
