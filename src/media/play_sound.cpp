#include "media/play_sound.h"

#include "engine/wait_and_players.h"

namespace matgo {

const std::string& Sound_Path(Game& game, std::string_view name, std::string_view voiceFolder) {
    std::string& path = game.SoundPath;
    path.assign(game.Program.RunPath);
    path += "sounds/";
    if (!voiceFolder.empty()) {
        path += voiceFolder;
        path += '/';
    }
    path += name;
    path += ".wav";
    return path;
}

namespace {

constexpr int kRotatingSlots = 10;

// Plays the sound in the window; false when its file is missing. Kept out of line so that a game
// nobody watches, which never gets here, does not pay for this part's set-up at every sound.
[[gnu::noinline]] bool playForWindow(Game& game, std::string_view name, int category,
                                     std::string_view voiceFolder) {
    const std::string& path = Sound_Path(game, name, voiceFolder);
    if (!game.platform.files.exists(path)) {
        return false;
    }
    if (game.SoundFlag != "F") {
        game.window.SoundSlot = game.window.SoundSlot % kRotatingSlots + 1;
        game.events->sound(name, voiceFolder);
        if (game.Sounds.Sound_Load(game.window.SoundSlot, path, 0)) {
            game.Sounds.Sound_Play(game.window.SoundSlot);
        } else {
            game.Sounds.Sound_Unload(category);
        }
    }
    return true;
}

}  // namespace

// A sound that cannot be loaded frees the caller's category slot; the pause still follows, so
// the game keeps its pace with or without the sound. Unwatched, nothing is heard: every sound
// counts as present, so the pause after it stays.
void 소리_재생하기(Game& game, std::string_view name, int category, bool wait,
                   std::string_view voiceFolder, float seconds) {
    if (game.window.State != WindowState::Normal) {
        return;
    }
    if (game.Presenting && !playForWindow(game, name, category, voiceFolder)) {
        return;
    }
    if (wait) {
        Util_Wait(game, seconds);
    }
}

void Sounds_CloseDown(Game& game) {
    game.Sounds.Sound_Stop(kAllSounds);
    game.Sounds.Sound_Unload(kAllSounds);
    game.Sounds.Sound_Close();
}

}  // namespace matgo
