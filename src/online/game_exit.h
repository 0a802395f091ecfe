// Leaving the game: the confirmation behind the game window's exit button, the exit report to the
// game service and the closing of the game window.
#pragma once

#include "engine/game.h"

namespace matgo {

// The question (or farewell) the exit button asks once its press has been shown; a confirmed exit
// runs 게임_퇴장.
void Exit_Confirm(Game& game);
// Reports the exit when signed in online, hides the game window, waits a second and unloads it;
// once: a later call, also one while the first waits, does nothing.
void 게임_퇴장(Game& game);

}  // namespace matgo
