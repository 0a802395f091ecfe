#include "game_app.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QSessionManager>
#include <optional>
#include <string>
#include <utility>

#include "online/game_exit.h"
#include "platform/qt/game_fonts.h"
#include "platform/qt/login_dialog.h"
#include "platform/qt/web_panel_view.h"
#include "platform/qt/window_placement.h"
#include "shell/close_down.h"
#include "shell/settings_scope.h"
#include "shell/start_up.h"
#include "windows/web_panels.h"

namespace matgo {

namespace {

// A card slide takes CardSpeed steps of this many seconds.
constexpr float kSlideStepSeconds = 0.005f;

// Where the game window was when the program last closed, in the game's settings.
constexpr std::string_view kWindowPlaceKey = "WindowPos";

QString programFolder() {
    return QCoreApplication::applicationDirPath();
}

// The icon the installed menu entry gives the game, else the one among its pictures.
QIcon gameIcon() {
    return QIcon::fromTheme(QStringLiteral("velmora-matgo"),
                            QIcon(programFolder() + QStringLiteral("/images/icon_game.png")));
}

}  // namespace

void GameApp_PrepareApplication() {
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("VelmoraMatgo"));
    // The desktop joins the windows to the menu entry of this name, with its name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("kr.velmora.matgo"));
    QGuiApplication::setWindowIcon(gameIcon());
    GameFonts::load(programFolder() + QStringLiteral("/fonts"));
}

GameApp::GameApp(QString instanceName)
    : pictures_(programFolder()),
      canvases_(pictures_, qApp->devicePixelRatio()),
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
    keepHands();
    platform_.instance.setPendingWindow([this]() -> QWidget* { return host_->login(); });
    connect(&endRequests_, &QtTerminationSignals::requested, this, &GameApp::leaveOnRequest);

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
    // The program was asked to end while it started.
    if (finished_) {
        return;
    }
    window_->setWindowTitle(QString::fromStdString(game_.Program.Title));
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        std::string kept;
        const bool read = platform_.settings.read(kSettingsApplication, kSettingsSection,
                                                  kWindowPlaceKey, kept) == SettingsStatus::Ok;
        QList<QRect> screens;
        for (const QScreen* screen : QGuiApplication::screens()) {
            screens << screen->availableGeometry();
        }
        window_->move(GameWindow_Place(read ? WindowPlace_Read(kept) : std::nullopt,
                                       window_->frameGeometry().size(), screens,
                                       primary->availableGeometry()));
    }
    shown_ = true;
    window_->show();
    window_->raise();
    window_->activateWindow();
    window_->syncFromGame();
}

void GameApp::gameWindowUnloaded() {
    hands_->closing();
    keepWindowPlace();
    window_->hide();
    if (!finished_) {
        finished_ = true;
        emit finished();
    }
}

void GameApp::keepHands() {
    hands_ = std::make_unique<ClientHandHistory>(
        game_, platform_.loop, *window_,
        [this] { return makeHandListener(game_.Level, platform_.loop, closing_); },
        ClientHandHistory_Folder());
}

void GameApp::keepWindowPlace() {
    if (shown_ && !finished_) {
        platform_.settings.write(kSettingsApplication, kSettingsSection, kWindowPlaceKey,
                                 WindowPlace_Text(window_->pos()));
    }
}

void GameApp::closeDown() {
    closing_ = true;
    GameWindow_Unload(game_);
}

// Posted to the game, so that a request to the game service in flight is answered first and the
// leaving runs between the game's own steps.
void GameApp::leaveOnRequest() {
    // The expert's search would hold the game, and the leaving with it, until it ends.
    closing_ = true;
    platform_.loop.post([this] {
        if (game_.window.Loaded && !game_.window.ClosingDown) {
            게임_퇴장(game_);
        }
    });
}

}  // namespace matgo
