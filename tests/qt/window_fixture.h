// A game on the Qt event loop and HTTP client with its windows shown by the Qt window host, over
// a stand-in game window; message boxes are scripted, settings, files and the shell kept in
// memory. Pictures and fonts come from the project's resources.
#pragma once

#include <QWidget>
#include <string>

#include "engine/game.h"
#include "platform/headless/memory_files.h"
#include "platform/headless/memory_settings_store.h"
#include "platform/headless/pattern_screen_grab.h"
#include "platform/headless/recording_shell.h"
#include "platform/headless/scripted_dialogs.h"
#include "platform/headless/virtual_audio_out.h"
#include "platform/qt/picture_cache.h"
#include "platform/qt/qt_canvas_factory.h"
#include "platform/qt/qt_clock.h"
#include "platform/qt/qt_event_loop.h"
#include "platform/qt/qt_http_client.h"
#include "platform/qt/qt_window_host.h"

namespace matgo::test {

// The folder that holds "images/" and "fonts/".
std::string ResourcesFolder();

struct WindowFixture {
    explicit WindowFixture(const std::string& baseUrl);

    // The last step of the start: the login window comes up over the game window.
    void showLogin();
    // Signs in as the login reply would, without the login window.
    void signIn(const std::string& name);
    // The texts of the message boxes shown so far.
    std::vector<std::string> messages() const;

    QtEventLoop loop;
    QtClock clock{loop};
    ScriptedDialogs dialogs;
    MemorySettingsStore settings;
    MemoryFiles files;
    PictureCache pictures;
    QtCanvasFactory canvases{pictures};
    RecordingShell shell;
    QtHttpClient http{loop};
    VirtualAudioOut audio{loop};
    PatternScreenGrab screen;
    Game game{
        Platform{loop, clock, dialogs, settings, files, canvases, shell, http, audio, screen}};
    QWidget owner;
    bool programEnded = false;
    QtWindowHost host{
        game, canvases, &owner, {[this] { owner.show(); }, [this] { programEnded = true; }}};
};

}  // namespace matgo::test
