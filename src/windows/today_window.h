// The today window: the game server's news page, shown beside the game window after sign-in and
// open until the user closes it or the program ends.
#pragma once

#include <string>

#include "platform/controls.h"
#include "platform/form_controls.h"

namespace matgo {

struct Game;

constexpr int kTodayWidth = 500;
constexpr int kTodayHeight = 400;

struct TodayWindow {
    TodayWindow();

    bool Loaded = false;
    std::string Caption;
    PictureControl picToday;
    WebPanel webToday;  // inside picToday
};

// Opens the window beside the game window, or leaves an open one as it is.
void Today_Open(Game& game);
// Sets the window up and sends its browser to the news page.
void frmToday_Load(Game& game);
void frmToday_Unload(Game& game);

}  // namespace matgo
