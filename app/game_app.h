// The game client put together: the Qt backends of the platform, the pictures and canvases, the
// game, its window on the screen with the web panels, and the window host that shows the windows
// around it. start() runs the game's start-up (the loading window, the game window, the login
// window); the client is finished when the game unloads its window at the end of the close-down,
// however the close-down was reached: the exit button, the window manager's close box, the login
// window closed or failed, the idle time-out, the desktop session ending, or a request to end
// from the system (SIGTERM, SIGINT, SIGHUP), which leaves as the exit button does.
//
// The game window comes back where the player left it ("WindowPos" in the game's settings),
// always whole on a screen.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <memory>

#include "client_hand_history.h"
#include "engine/game.h"
#include "hand_listeners.h"
#include "platform/qt/game_window_widget.h"
#include "platform/qt/picture_cache.h"
#include "platform/qt/qt_canvas_factory.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_termination_signals.h"
#include "platform/qt/qt_window_host.h"

namespace matgo {

// The application's names, its icon and the game's font from "fonts/" beside the program. Once per
// process, after the QApplication is made.
void GameApp_PrepareApplication();

class GameApp final : public QObject {
    Q_OBJECT

  public:
    // Pictures, sounds and fonts are read from beside the program. The single-instance name is
    // the program's and the user's unless another is given.
    explicit GameApp(QString instanceName = QtSingleInstance::defaultName());
    ~GameApp() override;
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // The start-up. False when another copy runs: it was asked to come to the front, and this
    // copy opened no window.
    bool start();

    Game& game() { return game_; }
    QtPlatform& platform() { return platform_; }
    GameWindowWidget& window() { return *window_; }
    QtWindowHost& windows() { return *host_; }
    ClientHandHistory& hands() { return *hands_; }
    // The listener of the hand being played (or of the last one): a recorder, or the expert.
    HandRecorder* handListener() const { return hands_->history().recorder(); }
    bool isFinished() const { return finished_; }

  signals:
    // The game unloaded its window after the close-down: the program ends.
    void finished();

  private:
    void addWebPanels();
    void showGameWindow();
    void gameWindowUnloaded();
    // The desktop session ends or the application quits: the close-down runs if it has not.
    void closeDown();
    // The system asked the program to end: it leaves as by the exit button, without the question.
    void leaveOnRequest();
    void keepWindowPlace();
    // Every hand played in the window is kept, and kept hands can be watched again.
    void keepHands();

    PictureCache pictures_;
    QtCanvasFactory canvases_;
    QtPlatform platform_;
    // The program is asked to end: every expert's search in flight stops at once. It outlives
    // the hands' listeners, which read it.
    std::atomic<bool> closing_{false};
    Game game_;
    std::unique_ptr<GameWindowWidget> window_;
    std::unique_ptr<QtWindowHost> host_;
    std::unique_ptr<ClientHandHistory> hands_;
    QtTerminationSignals endRequests_;
    bool shown_ = false;
    bool finished_ = false;
};

}  // namespace matgo
