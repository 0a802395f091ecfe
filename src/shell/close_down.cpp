#include "shell/close_down.h"

#include <string_view>

#include "media/play_sound.h"
#include "online/items.h"
#include "online/login.h"
#include "online/web_channel.h"
#include "shell/game_settings.h"
#include "windows/options_window.h"
#include "windows/today_window.h"

namespace matgo {

namespace {

constexpr std::string_view kClosingPage = "redir.asp?no=6";

// Until the sign-in has read them, the game holds defaults, not the user's settings.
void storeSettings(Game& game) {
    if (!game.SettingsRead) {
        return;
    }
    Settings_CardSpeed(game, true, game.CardSpeed);
    Settings_Stake(game, true, game.StakePerPoint);
}

void closeOwnedWindows(Game& game) {
    if (game.LoginForm) {
        frmNet_Unload(game, *game.LoginForm);
    }
    frmItem_Unload(game);
    옵션창_Unload(game);
    frmToday_Unload(game);
}

// No tick may reach the game once its window is gone.
void stopTimers(GameWindow& window) {
    for (TimerControl* timer :
         {&window.tmrMix, &window.겜차례타이머, &window.겜폭탄타이머, &window.타머_파워바,
          &window.tmrGostop, &window.tmrGuja, &window.tmrSelect, &window.tmrWave, &window.tmrHuu}) {
        timer->setEnabled(false);
    }
}

}  // namespace

void GameWindow_Unload(Game& game) {
    GameWindow& window = game.window;
    // Each step may let events run; a tick or click meanwhile must not start a second close-down.
    if (window.ClosingDown || !window.Loaded) {
        return;
    }
    window.ClosingDown = true;
    Web_OpenPost(game, game.Urls.url(kClosingPage));
    Sounds_CloseDown(game);
    storeSettings(game);
    closeOwnedWindows(game);
    stopTimers(window);
    window.Loaded = false;
    game.events->windowClosing();
    game.windows->unloaded(FormId::Game);
}

}  // namespace matgo
