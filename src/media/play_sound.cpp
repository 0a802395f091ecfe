#include "media/play_sound.h"

#include "engine/wait_and_players.h"

namespace matgo {

namespace {

constexpr int kRotatingSlots = 10;

}  // namespace

std::string Sound_Path(const Game& game, std::string_view name, std::string_view voiceFolder) {
    std::string path = game.Program.RunPath + "sounds/";
    if (!voiceFolder.empty()) {
        path += voiceFolder;
        path += '/';
    }
    path += name;
    path += ".wav";
    return path;
}

void 소리_재생하기(Game& game, std::string_view name, int /*category*/, bool wait,
                   std::string_view voiceFolder, float seconds) {
    if (game.window.State != WindowState::Normal) {
        return;
    }
    if (!game.platform.files.exists(Sound_Path(game, name, voiceFolder))) {
        return;
    }
    if (game.SoundFlag != "F") {
        game.window.SoundSlot = game.window.SoundSlot % kRotatingSlots + 1;
        game.events->sound(name, voiceFolder);
    }
    if (wait) {
        Util_Wait(game, seconds);
    }
}

}  // namespace matgo
