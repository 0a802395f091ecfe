/*
 * Builds sound file paths and passes play requests to the game's sound manager, giving each
 * request the next of ten rotating slots. Also holds the sound step of closing down.
 */
#include "media/play_sound.h"

namespace matgo {

const std::string& Sound_Path(Game& game, std::string_view name, std::string_view voiceFolder) {
    std::string& path = game.SoundPath;
    // Built in game.SoundPath, so the returned reference is overwritten by the next call. Example:
    // RunPath "/g/", name "deal", voice folder "v1" gives "/g/sounds/v1/deal.wav"; RunPath is
    // joined as it stands.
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

}  // namespace

bool Sound_PlayForWindow(Game& game, std::string_view name, int category,
                         std::string_view voiceFolder) {
    const std::string& path = Sound_Path(game, name, voiceFolder);
    if (!game.platform.files.exists(path)) {
        return false;
    }
    // With SoundFlag "F" nothing loads, yet true comes back, so the caller's pause still happens.
    if (game.SoundFlag != "F") {
        // Slots 1..10 taken in turn: 0 or 10 gives 1, 3 gives 4.
        game.window.SoundSlot = game.window.SoundSlot % kRotatingSlots + 1;
        // The event is raised before loading, so it is raised even when the load then fails.
        game.events->sound(name, voiceFolder);
        if (game.Sounds.Sound_Load(game.window.SoundSlot, path, 0)) {
            game.Sounds.Sound_Play(game.window.SoundSlot);
        } else {
            // A failed load frees the caller's category slot, not the rotating slot just tried.
            game.Sounds.Sound_Unload(category);
        }
    }
    return true;
}

void Sounds_CloseDown(Game& game) {
    // Stopping comes first, then unloading closes each slot's device, then the manager closes.
    game.Sounds.Sound_Stop(kAllSounds);
    game.Sounds.Sound_Unload(kAllSounds);
    game.Sounds.Sound_Close();
}

}  // namespace matgo
