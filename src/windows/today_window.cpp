/*
 * Opens the news window once and keeps its object for reuse. Load marks the window open, sizes the
 * browser over its picture box and sends it to the news address from the URL table. Unload marks
 * it closed and tells the host.
 */
#include "windows/today_window.h"

#include <string_view>

#include "engine/game.h"
#include "shell/settings_scope.h"
#include "windows/web_panels.h"

namespace matgo {

namespace {

// This must be a path the URL table holds; otherwise url() returns the empty text and the browser
// is sent to an empty address.
constexpr std::string_view kNewsPath = "/today/gostop.asp";

TodayWindow* openWindow(Game& game) {
    return game.TodayForm && game.TodayForm->Loaded ? &*game.TodayForm : nullptr;
}

}  // namespace

TodayWindow::TodayWindow() {
    picToday.Name = "picToday";
    picToday.move(0, 0, kTodayWidth, kTodayHeight);
}

void Today_Open(Game& game) {
    if (openWindow(game) != nullptr) {
        return;
    }
    if (!game.TodayForm) {
        game.TodayForm.emplace();
    }
    // Load runs before showToday, so the host gets a window whose browser already has its address.
    frmToday_Load(game);
    game.windows->showToday(*game.TodayForm);
}

void frmToday_Load(Game& game) {
    TodayWindow& window = *game.TodayForm;
    window.Loaded = true;
    window.Caption = std::string(kSettingsApplication) + " 투데이";
    WebPanel_PlaceInside(window.webToday, window.picToday);
    WebPanel_Navigate(window.webToday, game.Urls.url(kNewsPath));
}

void frmToday_Unload(Game& game) {
    if (TodayWindow* window = openWindow(game)) {
        window->Loaded = false;
        game.windows->unloaded(FormId::Today);
    }
}

}  // namespace matgo
