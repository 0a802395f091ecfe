// Every headless backend in one bundle, for the simulator and the tests.
#pragma once

#include <cstdint>

#include "platform/headless/memory_files.h"
#include "platform/headless/memory_settings_store.h"
#include "platform/headless/pattern_screen_grab.h"
#include "platform/headless/recording_canvas.h"
#include "platform/headless/recording_shell.h"
#include "platform/headless/recording_window_host.h"
#include "platform/headless/scripted_dialogs.h"
#include "platform/headless/scripted_single_instance.h"
#include "platform/headless/virtual_audio_out.h"
#include "platform/headless/virtual_clock.h"
#include "platform/headless/virtual_event_loop.h"
#include "platform/http/httplib_http_client.h"
#include "platform/platform.h"

namespace matgo {

struct HeadlessPlatform {
    explicit HeadlessPlatform(std::uint64_t seed = 1, bool recordDrawing = true)
        : clock(loop, seed), canvases(recordDrawing), audio(loop) {}
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    Platform services() {
        return {loop, clock, dialogs, settings, files, canvases, shell, http, audio, screen};
    }

    VirtualEventLoop loop;
    VirtualClock clock;
    ScriptedDialogs dialogs;
    MemorySettingsStore settings;
    MemoryFiles files;
    RecordingCanvasFactory canvases;
    RecordingShell shell;
    HttplibHttpClient http;
    VirtualAudioOut audio;
    PatternScreenGrab screen;
    // Not platform services of the game: the start-up is given the instance check, and a game
    // shows its windows through the host once game.windows points at it.
    RecordingWindowHost windows{loop};
    ScriptedSingleInstance instance;
};

}  // namespace matgo
