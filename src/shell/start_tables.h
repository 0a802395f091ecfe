// The table-filling part of the start-up sequence: everything the game needs in memory before its
// first window opens.
#pragma once

#include "engine/game.h"

namespace matgo {

// In order: the identity record, the start-up entries for the updater and the game's tables
// (Start_FillGameTables). For a game that runs without the start-up sequence's windows.
void Start_FillTables(Game& game);
// In order: the online settings, the opponent roster, the picture files, the web addresses, the
// stake factor, the mission table, and the card set with the board geometry.
void Start_FillGameTables(Game& game);

}  // namespace matgo
