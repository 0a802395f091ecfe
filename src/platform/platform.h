// The platform services a game is built with: the event loop, the clock, dialogs, the settings
// store, files, the drawing surfaces, the shell, HTTP, the audio output and the screen grab. Each
// backend (virtual time for the simulator and the tests, Qt for the game window) bundles its own
// and hands them over as one Platform.
#pragma once

#include "platform/audio_out.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/files.h"
#include "platform/http_client.h"
#include "platform/screen_grab.h"
#include "platform/settings_store.h"
#include "platform/shell.h"

namespace matgo {

struct Platform {
    EventLoop& loop;
    Clock& clock;
    Dialogs& dialogs;
    SettingsStore& settings;
    Files& files;
    CanvasFactory& canvases;
    Shell& shell;
    HttpClient& http;
    AudioOut& audio;
    ScreenGrab& screen;
};

}  // namespace matgo
