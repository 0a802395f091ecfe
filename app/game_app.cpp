#include "game_app.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSessionManager>
#include <utility>

#include "platform/qt/game_fonts.h"
#include "platform/qt/web_panel_view.h"
#include "shell/close_down.h"
#include "shell/start_up.h"
#include "windows/web_panels.h"

namespace matgo {

namespace {

// A card slide takes CardSpeed steps of this many seconds.
constexpr float kSlideStepSeconds = 0.005f;

QString programFolder() {
    return QCoreApplication::applicationDirPath();
}

}  // namespace

void GameApp_PrepareApplication() {
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("VelmoraMatgo"));
    GameFonts::load(programFolder() + QStringLiteral("/fonts"));
}

GameApp::GameApp(QString instanceName)
    : pictures_(programFolder()),
      canvases_(pictures_),
      platform_(canvases_, std::move(instanceName)),
      game_(platform_.services()),
      window_(std::make_unique<GameWindowWidget>(game_, pictures_)) {
    game_.SlideStepSeconds = kSlideStepSeconds;
    // Labelled boxes for missing pictures, to see the layout without the picture pack.
    pictures_.setShowMissing(qEnvironmentVariableIntValue("MATGO_SHOW_MISSING_PICTURES") == 1);
    canvases_.setRefreshListener([this] { window_->syncFromGame(); });
    platform_.setMainWindow(window_.get());
    addWebPanels();
    host_ = std::make_unique<QtWindowHost>(
        game_, canvases_, window_.get(),
        GameWindowLink{[this] { showGameWindow(); }, [this] { gameWindowUnloaded(); }});
    game_.windows = host_.get();

    // The session manager asks first; the application's end is the last chance.
    connect(qApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { closeDown(); });
    connect(qApp, &QCoreApplication::aboutToQuit, this, &GameApp::closeDown);
}

GameApp::~GameApp() = default;

bool GameApp::start() {
    return Start_Main(game_, platform_.instance) == StartOutcome::Started;
}

void GameApp::addWebPanels() {
    GameWindow& window = game_.window;
    window_->addWebPanel(window.web_adWeb, {&window.pic_adWeb}, QStringLiteral("adWeb"));
    window_->addWebPanel(window.web_rankWeb, {&window.pic_rankWeb}, QStringLiteral("rankWeb"));
    // The result page lies inside the result picture: its box's place is relative to it.
    WebPanelView* result = window_->addWebPanel(window.webWeb, {&window.picResult, &window.picWeB},
                                                QStringLiteral("resultWeb"));
    connect(result, &WebPanelView::pageArrived, this, [this](const QString& address) {
        webWeb_DocumentComplete(game_, address.toStdString(), false);
        window_->syncFromGame();
    });
}

void GameApp::showGameWindow() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect place = window_->rect();
        place.moveCenter(screen->availableGeometry().center());
        window_->move(place.topLeft());
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
    window_->syncFromGame();
}

void GameApp::gameWindowUnloaded() {
    window_->hide();
    if (!finished_) {
        finished_ = true;
        emit finished();
    }
}

void GameApp::closeDown() {
    GameWindow_Unload(game_);
}

}  // namespace matgo
