/*
 * Load sets the window up and arms a two-second timer whose first tick unloads it. Both the tick
 * and showLoadingWindow's later call go through Unload, which the Loaded flag lets act only once.
 */
#include "windows/loading_window.h"

#include "engine/game.h"

namespace matgo {

void frmLoading_Load(Game& game, LoadingWindow& window) {
    window.Loaded = true;
    window.Caption = game.Program.Title + " 로딩중...";
    window.Width = kLoadingWidth;
    window.Height = kLoadingHeight;
    // A missing picture leaves the window blank; the host shows what it can find.
    window.Picture = game.ImageFiles[kLoadingImage];
    // The lambda holds references to game and window, so the timer must stop before the window is
    // gone; Unload stops it.
    window.tmrLoad.onTick = [&game, &window] { tmrLoad_Timer(game, window); };
    window.tmrLoad.setInterval(kLoadingMs);
    window.tmrLoad.setEnabled(true);
}

void tmrLoad_Timer(Game& game, LoadingWindow& window) {
    window.tmrLoad.setEnabled(false);
    frmLoading_Unload(game, window);
}

void frmLoading_Unload(Game& game, LoadingWindow& window) {
    // A second unload returns here, so the host hears about FormId::Loading once.
    if (!window.Loaded) {
        return;
    }
    window.tmrLoad.setEnabled(false);
    window.Loaded = false;
    game.windows->unloaded(FormId::Loading);
}

}  // namespace matgo
