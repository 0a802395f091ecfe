// The close-down of the program. However the game window goes (exit button, login window closed
// or failed, idle time-out, short balance, the window's close box), it goes through
// GameWindow_Unload, which closes the program down once: the closing page, the sounds, the stored
// settings, and last the windows and timers.
#pragma once

#include "engine/game.h"

namespace matgo {

// Unloads the game window and closes the program down; a second call does nothing.
void GameWindow_Unload(Game& game);

}  // namespace matgo
