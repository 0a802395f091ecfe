// The program's start: the identity record, one running copy per user, the start-up entries for
// the updater, the game's tables, and the first windows in their order (the loading window, the
// game window, the login window). The client shows the windows through the game's WindowHost.
#pragma once

#include "engine/game.h"
#include "platform/single_instance.h"

namespace matgo {

enum class StartOutcome {
    Started,          // the game and login windows are up
    AnotherCopyRuns,  // the running copy was asked to the front; this copy ends without a window
};

// The whole start-up sequence. Every step stands alone: one that fails (a settings write, a
// missing picture) is skipped and the next one runs.
StartOutcome Start_Main(Game& game, SingleInstance& instance);
// Asks the running copy to bring its window to the front (restored if minimised).
void Start_ActivatePrevious(SingleInstance& instance);
// The game window's own load: its timers joined to the game and its web panels sent to their pages.
void frmGame_Load(Game& game);

}  // namespace matgo
