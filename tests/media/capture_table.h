// A game whose result window is open, with its desktop in a scratch folder on the real disk: the
// capture button writes real files there. The user is "홍길동"; the clock starts at the given
// time of day, and the board grabs a smooth colour pattern unless a test gives a picture.
#pragma once

#include <string>
#include <vector>

#include "engine/game.h"
#include "media/scratch_folder.h"
#include "media/wav_bytes.h"
#include "platform/headless/disk_files.h"
#include "platform/headless/headless_platform.h"

namespace matgo {

class SoundLog final : public GameEvents {
  public:
    void sound(std::string_view name, std::string_view /*voiceFolder*/) override {
        names.emplace_back(name);
    }
    std::vector<std::string> names;
};

struct CaptureTable {
    static constexpr TimeOfDay kStart{2026, 3, 14, 9, 5, 7};

    explicit CaptureTable(TimeOfDay start = kStart)
        : clock(hp.loop, 1, start),
          disk(scratch.path() + "/program/"),
          game(Platform{hp.loop, clock, hp.dialogs, hp.settings, disk, hp.canvases, hp.shell,
                        hp.http, hp.audio, hp.screen}) {
        const Bytes click = Wave_SilentClip(0.05);
        scratch.file("program/sounds/CLICK.wav", std::string(click.begin(), click.end()));
        scratch.file("Desktop/.keep");
        game.Program.Title = "벨모라맞고";
        game.Program.RunPath = disk.programFolder();
        game.Program.DesktopPath = desktop();
        game.Urls.setBase("http://127.0.0.1:8631/");
        game.Account.Name = "홍길동";
        game.GameInfo.HandState = "F";
        game.window.picResult.Visible = true;
        game.events = &sounds;
    }

    std::string desktop() const { return scratch.path() + "/Desktop/"; }
    std::string dayFolder(const std::string& date = "2026-03-14") const {
        return desktop() + "벨모라맞고캡쳐/" + date + "/";
    }
    HeadlessPlatform hp;
    ScratchFolder scratch;
    VirtualClock clock;
    DiskFiles disk;
    SoundLog sounds;
    Game game;
};

}  // namespace matgo
