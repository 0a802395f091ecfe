// The fixed tables of the shell: the roster of computer opponents and the picture files of the
// images folder.
#pragma once

#include "engine/game.h"

namespace matgo {

// The five computer opponents, taken in turn, one per hand.
void OpponentRoster_Fill(Game& game);
// The 41 picture files, as full paths in the images folder beside the program.
void ImageFiles_Fill(Game& game);

}  // namespace matgo
