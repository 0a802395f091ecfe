// Playing a named sound effect or voice line: the sound setting and the window state decide
// whether it plays, ten slots of the sound manager take turns, and a caller may pause a moment
// after it starts.
#pragma once

#include <string>
#include <string_view>

#include "engine/game.h"
#include "engine/wait_and_players.h"

namespace matgo {

// The window's part of a sound request: plays the sound, or frees the category slot when it
// cannot be loaded; false when its file is missing.
bool Sound_PlayForWindow(Game& game, std::string_view name, int category,
                         std::string_view voiceFolder);

// category names the slot freed when playing fails; wait pauses `seconds` after the start. A
// sound that cannot be loaded still pauses, so the game keeps its pace with or without the sound.
// Unwatched, nothing is heard: every sound counts as present, so the pause after it stays. Inline
// because the game asks for sounds by the hundred a hand, and unwatched a request is two tests.
inline void 소리_재생하기(Game& game, std::string_view name, int category = 1, bool wait = false,
                          std::string_view voiceFolder = {}, float seconds = 0.3f) {
    if (game.window.State != WindowState::Normal) {
        return;
    }
    if (game.Presenting && !Sound_PlayForWindow(game, name, category, voiceFolder)) {
        return;
    }
    if (wait) {
        Util_Wait(game, seconds);
    }
}

// The path of a sound file: "sounds/" under the program folder, in the voice folder when given;
// built in game.SoundPath.
const std::string& Sound_Path(Game& game, std::string_view name, std::string_view voiceFolder);
// The sound step of closing the program: every sound stopped, every slot unloaded, the manager
// closed.
void Sounds_CloseDown(Game& game);

}  // namespace matgo
