// Playing a named sound effect or voice line: the sound setting and the window state decide
// whether it plays, ten slots of the sound manager take turns, and a caller may pause a moment
// after it starts.
#pragma once

#include <string>
#include <string_view>

#include "engine/game.h"

namespace matgo {

// category names the slot freed when playing fails; wait pauses `seconds` after the start.
void 소리_재생하기(Game& game, std::string_view name, int category = 1, bool wait = false,
                   std::string_view voiceFolder = {}, float seconds = 0.3f);
// The path of a sound file: "sounds/" under the program folder, in the voice folder when given;
// built in game.SoundPath.
const std::string& Sound_Path(Game& game, std::string_view name, std::string_view voiceFolder);
// The sound step of closing the program: every sound stopped, every slot unloaded, the manager
// closed.
void Sounds_CloseDown(Game& game);

}  // namespace matgo
