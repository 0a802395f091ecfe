// The program's identity record and the start-up entries that the separate updater program reads
// from the settings store.
#pragma once

#include "engine/game.h"

namespace matgo {

// Fills game.Program: version, names, the program folder and the user's desktop folder.
void Program_FillInfo(Game& game);
// Writes "RunVer", "RunPath", "RunExe" and "RunUp", in this order, under application and section
// AppName. Rewritten on every start; a failing write skips that key only.
void Program_WriteStartupKeys(Game& game);

}  // namespace matgo
