#include "shell/start_up.h"

#include "online/login.h"
#include "opponent/computer_decisions.h"
#include "shell/program_info.h"
#include "shell/start_tables.h"
#include "windows/loading_window.h"
#include "windows/web_panels.h"

namespace matgo {

namespace {

// Modal: start-up goes on once the window has closed itself.
void showLoadingWindow(Game& game) {
    LoadingWindow loading(game.platform.loop);
    frmLoading_Load(game, loading);
    game.windows->showLoading(loading);
    // A host that returned early must not leave a timer pointing at this window.
    frmLoading_Unload(game, loading);
}

void showGameWindow(Game& game) {
    frmGame_Load(game);
    game.windows->showGame();
}

void showLoginWindow(Game& game) {
    LoginWindow& login = game.LoginForm.emplace(game.platform.canvases);
    frmNet_Activate(game, login);
    game.windows->showLogin(login);
}

}  // namespace

StartOutcome Start_Main(Game& game, SingleInstance& instance) {
    Program_FillInfo(game);
    game.windows->setApplicationTitle(game.Program.AppName);
    if (instance.anotherIsRunning()) {
        Start_ActivatePrevious(instance);
        return StartOutcome::AnotherCopyRuns;
    }
    Program_WriteStartupKeys(game);
    Start_FillGameTables(game);
    showLoadingWindow(game);
    showGameWindow(game);
    showLoginWindow(game);
    return StartOutcome::Started;
}

void Start_ActivatePrevious(SingleInstance& instance) {
    // A running copy that cannot be reached is left alone: this copy ends all the same.
    instance.activateRunning();
}

void frmGame_Load(Game& game) {
    GameWindow_ConnectTimers(game);
    frmGame_LoadPanels(game);
}

}  // namespace matgo
