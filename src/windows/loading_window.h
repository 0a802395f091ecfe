// The loading window shown while the game starts: the program's title, a full-size picture and a
// timer that closes the window on its first tick, two seconds after it opened.
#pragma once

#include <string>

#include "platform/controls.h"
#include "platform/event_loop.h"
#include "platform/timer_control.h"

namespace matgo {

struct Game;

constexpr int kLoadingWidth = 1000;
constexpr int kLoadingHeight = 600;
constexpr int kLoadingImage = 24;
constexpr int kLoadingMs = 2000;

struct LoadingWindow {
    explicit LoadingWindow(EventLoop& loop) : tmrLoad(loop, "tmrLoad") {}

    bool Loaded = false;
    std::string Caption;
    int Width = 0;
    int Height = 0;
    std::string Picture;  // the path of the picture filling the window
    TimerControl tmrLoad;
};

// Sets the window up and starts its timer.
void frmLoading_Load(Game& game, LoadingWindow& window);
// The first tick closes the window.
void tmrLoad_Timer(Game& game, LoadingWindow& window);
void frmLoading_Unload(Game& game, LoadingWindow& window);

}  // namespace matgo
