#include "game_app.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "online/game_exit.h"
#include "online/login.h"
#include "opponent/computer_decisions.h"
#include "shell/close_down.h"
#include "shell/start_tables.h"
#include "sign_in_dialog.h"

namespace matgo {

namespace {

// A card slide takes CardSpeed steps of this many seconds.
constexpr float kSlideStepSeconds = 0.005f;

}  // namespace

GameApp::GameApp(const QString& programFolder)
    : pictures_(programFolder),
      canvases_(pictures_),
      clock_(loop_),
      game_(Platform{loop_, clock_, dialogs_, settings_, files_, canvases_, shell_, http_}),
      login_(canvases_) {}

GameApp::~GameApp() = default;

void GameApp::start() {
    Start_FillTables(game_);
    GameWindow_ConnectTimers(game_);
    game_.SlideStepSeconds = kSlideStepSeconds;
    // Labelled boxes for missing pictures, to see the layout without the picture pack.
    pictures_.setShowMissing(qEnvironmentVariableIntValue("MATGO_SHOW_MISSING_PICTURES") == 1);
    QGuiApplication::setApplicationDisplayName(QString::fromStdString(game_.Program.Title));

    window_ = std::make_unique<GameWindowWidget>(game_, pictures_);
    dialogs_.setOwner(window_.get());
    connect(window_.get(), &GameWindowWidget::unloaded, QCoreApplication::instance(),
            &QCoreApplication::quit, Qt::QueuedConnection);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect place = window_->rect();
        place.moveCenter(screen->availableGeometry().center());
        window_->move(place.topLeft());
    }
    window_->show();
    QTimer::singleShot(0, this, &GameApp::signIn);
}

// Closing the sign-in without signing in unloads the game window, which ends the program.
void GameApp::signIn() {
    frmNet_Activate(game_, login_);
    SignInDialog dialog(game_, login_, window_.get());
    if (dialog.exec() != QDialog::Accepted && login_.Loaded) {
        GameWindow_Unload(game_);
    }
    window_->syncFromGame();
}

}  // namespace matgo
