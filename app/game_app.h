// The game client put together: the platform services, the pictures and canvases, the game, its
// window on the screen and the sign-in. Start-up fills the game's tables, shows the game window
// and asks the user to sign in; the program ends when the game unloads its window.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "disk_files.h"
#include "engine/game.h"
#include "message_box_dialogs.h"
#include "online/login_window.h"
#include "platform/headless/httplib_http_client.h"
#include "platform/headless/memory_settings_store.h"
#include "platform/headless/recording_shell.h"
#include "platform/qt/game_window_widget.h"
#include "platform/qt/picture_cache.h"
#include "platform/qt/qt_canvas_factory.h"
#include "system_clock.h"
#include "timer_event_loop.h"

namespace matgo {

class GameApp : public QObject {
    Q_OBJECT

  public:
    // The folder holding images/, sounds/ and fonts/.
    explicit GameApp(const QString& programFolder);
    ~GameApp() override;
    void start();

  private:
    void signIn();

    PictureCache pictures_;
    QtCanvasFactory canvases_;
    TimerEventLoop loop_;
    SystemClock clock_;
    MessageBoxDialogs dialogs_;
    MemorySettingsStore settings_;
    DiskFiles files_;
    RecordingShell shell_;
    HttplibHttpClient http_;
    Game game_;
    LoginWindow login_;
    std::unique_ptr<GameWindowWidget> window_;
};

}  // namespace matgo
