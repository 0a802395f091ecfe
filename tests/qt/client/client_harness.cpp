/*
 * Support for the client tests. ClientHome gives each test its own folder, points the XDG config,
 * runtime and data variables into it and puts a script named xdg-open first on PATH that writes
 * down every address it is given. ServiceWithAccount starts a game service with one funded
 * account. ClientDriver runs one GameApp instance, answers its message boxes and plays like a user
 * by clicking places on the board on a timer. StartClientAgainstService wires these up in a fixed
 * order: home, service, server setting, extra settings, start, then an optional sign-in.
 */
#include "client_harness.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <stdexcept>

#include "engine/game.h"
#include "platform/qt/login_dialog.h"
#include "platform/qt/qt_settings_store.h"
#include "shell/settings_scope.h"
#include "support/running_service.h"
#include "support/scripted_service.h"

namespace matgo::test {

namespace {

// Places on the board and on the panels, in their own pixels: the middle of each button.
constexpr QPoint kStartButton{307, 400};
constexpr QPoint kOptionsButton{708, 13};
constexpr QPoint kExitButton{774, 13};
constexpr QPoint kItemButton{495, 394};
// Offsets from a panel's top-left corner, which onPanel turns into board places. The four above
// them are already in the board's own pixels.
constexpr QPoint kStopOnGoStop{161, 69};
constexpr QPoint kYesOnQuestion{65, 113};
constexpr QPoint kNoOnQuestion{160, 113};
constexpr QPoint kFirstOfChoice{50, 43};
constexpr QPoint kOkOnResult{247, 184};
// How often the user looks at the board while playing.
constexpr int kPlayStepMs = 20;
// Clicks made while an earlier one is still being handled (a panel answered during a card's
// slide) go no deeper than this.
constexpr int kMaxPlayDepth = 3;

// Opens a new store for each read. The value starts empty and read's result is ignored, so the
// caller gets whatever read left in the string.
std::string readSetting(std::string_view application, std::string_view section,
                        const QString& key) {
    QtSettingsStore store;
    std::string value;
    store.read(application, section, key.toStdString(), value);
    return value;
}

// The default answer: Yes when the box offers it, otherwise Ok. A question is confirmed and a
// notice is acknowledged.
QMessageBox::StandardButton confirmingButton(const QMessageBox& box) {
    return (box.standardButtons() & QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
}

}  // namespace

// PATH is saved here so the destructor can restore it. The XDG variables set below are not
// restored and remain set after the home is destroyed.
ClientHome::ClientHome() : savedPath_(qgetenv("PATH")) {
    if (!folder_.isValid()) {
        throw std::runtime_error("no temporary folder");
    }
    const QDir root(folder_.path());
    root.mkpath(QStringLiteral("config"));
    root.mkpath(QStringLiteral("runtime"));
    root.mkpath(QStringLiteral("data"));
    root.mkpath(QStringLiteral("bin"));
    // XDG runtime folders must be accessible to their owner only, and Qt warns about a runtime
    // folder with wider permissions.
    QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", root.filePath(QStringLiteral("runtime")).toLocal8Bit());
    // The hands the client keeps.
    qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toLocal8Bit());

    QFile opener(root.filePath(QStringLiteral("bin/xdg-open")));
    if (!opener.open(QIODevice::WriteOnly)) {
        throw std::runtime_error("no stand-in opener");
    }
    opener.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\n")
                     .arg(root.filePath(QStringLiteral("opened")))
                     .toUtf8());
    opener.close();
    opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("PATH", root.filePath(QStringLiteral("bin")).toLocal8Bit() + ':' + savedPath_);
}

ClientHome::~ClientHome() {
    qputenv("PATH", savedPath_);
}

void ClientHome::setServer(const QString& url, int timeoutSeconds) {
    setGameSetting(QStringLiteral("ServerUrl"), url);
    setGameSetting(QStringLiteral("HttpTimeout"), QString::number(timeoutSeconds));
}

void ClientHome::setGameSetting(const QString& key, const QString& value) {
    QtSettingsStore store;
    store.write(kSettingsApplication, kSettingsSection, key.toStdString(), value.toStdString());
}

QString ClientHome::gameSetting(const QString& key) const {
    return QString::fromStdString(readSetting(kSettingsApplication, kSettingsSection, key));
}

QString ClientHome::startupSetting(const QString& key) const {
    return QString::fromStdString(readSetting("VelmoraMatgo", "VelmoraMatgo", key));
}

// The path lies inside this home's folder, so names never clash between homes. Two drivers given
// the same name count as two copies of one client.
QString ClientHome::instanceName(const QString& name) const {
    return folder_.filePath(QStringLiteral("instance-") + name);
}

// Returns an empty list until the script has run once, because the record file only appears on its
// first call.
QStringList ClientHome::opened() const {
    QFile record(QDir(folder_.path()).filePath(QStringLiteral("opened")));
    if (!record.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(record.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

ServiceWithAccount::ServiceWithAccount() {
    std::string whyNot;
    // On failure, whyNot holds the reason, which becomes part of the thrown message.
    service = RunningService::start(Backend::Sqlite, whyNot);
    if (!service) {
        throw std::runtime_error("no game service: " + whyNot);
    }
    // The account starts with a balance of 100000, and balance() later reads it back as the
    // service reports it.
    service->addUser(name, password, "100000");
}

ServiceWithAccount::~ServiceWithAccount() = default;

QString ServiceWithAccount::url() const {
    return QStringLiteral("http://127.0.0.1:%1/").arg(service->port());
}

std::string ServiceWithAccount::balance() {
    return service->balanceOf(name);
}

void ServiceWithAccount::passTime(int seconds) {
    service->advanceClock(seconds);
}

ClientDriver::ClientDriver(const QString& instanceName) : app_(instanceName) {
    // The game reports through closeDowns_, which closeDowns() reads. The tests expect exactly one
    // close-down per run.
    game().events = &closeDowns_;
    // Cards land at once; the game's own pauses stay as they are.
    game().SlideStepSeconds = 0.0f;
    // Every box's text is appended to boxes, so a test can check what was asked. An answer_
    // callback, when set, chooses the button; otherwise confirmingButton does.
    app_.platform().dialogs.setAnswerer([this](const QMessageBox& box) {
        boxes.append(box.text());
        return answer_ ? answer_(box) : confirmingButton(box);
    });
}

ClientDriver::~ClientDriver() {
    // Clears playing_, so a step already queued returns without acting.
    stopPlaying();
}

bool ClientDriver::start() {
    return app_.start();
}

bool ClientDriver::signIn(const std::string& name, const std::string& password) {
    if (!QTest::qWaitFor([this] { return app_.windows().login() != nullptr; }, 10000)) {
        return false;
    }
    QPointer<LoginDialog> login = app_.windows().login();
    QTest::keyClicks(login->box(kNameBox), QString::fromStdString(name));
    QTest::keyClicks(login->box(kPasswordBox), QString::fromStdString(password));
    QPoint button;
    // Aims at the middle of the Login area; if several areas have that action, the last one wins.
    // Example: left 10, right 90, top 20, bottom 40 gives the point (50, 30).
    for (const LoginArea& area : kLoginAreas) {
        if (area.action == LoginAction::Login) {
            button = QPoint((area.left + area.right) / 2, (area.top + area.bottom) / 2);
        }
    }
    // The login runs on the press; a successful one takes the window away.
    QTest::mousePress(login, Qt::LeftButton, Qt::NoModifier, button);
    // The QPointer becomes null when a successful login deletes the window during the press, so
    // the release is sent only to a window that still exists.
    if (login) {
        QTest::mouseRelease(login, Qt::LeftButton, Qt::NoModifier, button);
    }
    // True also when the application finished during the login. False only when the login window
    // is still present after 20 s.
    return QTest::qWaitFor(
        [this] { return app_.windows().login() == nullptr || app_.isFinished(); }, 20000);
}

void ClientDriver::clickBoard(QPoint at) {
    QTest::mouseClick(&app_.window(), Qt::LeftButton, Qt::NoModifier, at);
}

// While a request to the service is in flight the window takes no input: the user waits for it.
bool ClientDriver::clickBoardWhenFree(QPoint at) {
    // Waits at most 20 s and clicks nothing if the loop is still held by then.
    if (!QTest::qWaitFor([this] { return !app_.platform().loop.isHeld(); }, 20000)) {
        return false;
    }
    clickBoard(at);
    return true;
}

QPoint ClientDriver::onPanel(const PictureControl& panel, QPoint at) {
    // Example: a panel whose top-left is at (200, 150) with kOkOnResult (247, 184) gives the board
    // point (447, 334).
    return app_.window().scene().bounds(panel).topLeft() + at;
}

bool ClientDriver::clickStart() {
    return clickBoardWhenFree(kStartButton);
}

bool ClientDriver::clickOptions() {
    return clickBoardWhenFree(kOptionsButton);
}

bool ClientDriver::clickItems() {
    return clickBoardWhenFree(kItemButton);
}

bool ClientDriver::clickExit() {
    return clickBoardWhenFree(kExitButton);
}

bool ClientDriver::handBegan() {
    const Game& g = app_.game();
    // A hand that ends on its deal may already show its result, so a visible result also counts as
    // begun.
    return g.GameInfo.HandState == "S" || g.window.picResult.Visible;
}

bool ClientDriver::userMayPlay() {
    const Game& g = app_.game();
    return g.GameInfo.CurrentPlayer == kUser && g.GameInfo.HandState != "F" &&
           g.GameInfo.AwaitingUserPlay;
}

// Tries up to five hands. Each hand that ends before the user's turn has its result dismissed,
// then the method waits for state "F" with the result hidden before clicking start again. Returns
// false on a timeout or after five hands that never reached the user.
bool ClientDriver::startHandForUser(int timeoutMs) {
    constexpr int kAttempts = 5;
    const auto waitingOrOver = [this] { return userMayPlay() || game().window.picResult.Visible; };
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (!clickStart() || !QTest::qWaitFor(waitingOrOver, timeoutMs)) {
            return false;
        }
        if (userMayPlay()) {
            return true;
        }
        const auto startShown = [this] {
            return game().GameInfo.HandState == "F" && !game().window.picResult.Visible;
        };
        if (!dismissResult() || !QTest::qWaitFor(startShown, timeoutMs)) {
            return false;
        }
    }
    return false;
}

void ClientDriver::startPlaying() {
    // The first look comes kPlayStepMs after this call, not at once.
    playing_ = true;
    QTimer::singleShot(kPlayStepMs, this, &ClientDriver::playStep);
}

void ClientDriver::stopPlaying() {
    playing_ = false;
}

bool ClientDriver::playToResult(int timeoutMs) {
    startPlaying();
    const bool shown =
        QTest::qWaitFor([this] { return game().window.picResult.Visible; }, timeoutMs);
    stopPlaying();
    return shown;
}

bool ClientDriver::dismissResult() {
    return clickBoardWhenFree(onPanel(game().window.picResult, kOkOnResult));
}

// Each step books the next before it acts, so that the user keeps looking while a click of his
// is still being handled (a card's slide runs the event loop).
void ClientDriver::playStep() {
    if (!playing_ || app_.isFinished()) {
        return;
    }
    QTimer::singleShot(kPlayStepMs, this, &ClientDriver::playStep);
    // A click while a request is in flight would be lost; the next look comes soon.
    if (depth_ >= kMaxPlayDepth || game().window.picResult.Visible ||
        app_.platform().loop.isHeld()) {
        return;
    }
    // act can run a nested event loop in which the queued step fires again. depth_ counts that
    // nesting, and at three levels further steps only book the next one.
    ++depth_;
    act();
    --depth_;
}

void ClientDriver::act() {
    GameWindow& window = game().window;
    // With pauseAtPanels_ set, any open panel is left for the test to answer, and no card is
    // played meanwhile.
    if (pauseAtPanels_ && (window.picGostop.Visible || window.picGuja.Visible ||
                           window.picWave.Visible || window.picSelect.Visible)) {
        return;
    }
    // Panels come before cards, checked in this order: go-stop is answered with stop, the guja
    // question with yes, the wave question with no, and a choice with its first option.
    if (window.picGostop.Visible) {
        clickBoard(onPanel(window.picGostop, kStopOnGoStop));
    } else if (window.picGuja.Visible) {
        clickBoard(onPanel(window.picGuja, kYesOnQuestion));
    } else if (window.picWave.Visible) {
        clickBoard(onPanel(window.picWave, kNoOnQuestion));
    } else if (window.picSelect.Visible) {
        clickBoard(onPanel(window.picSelect, kFirstOfChoice));
    } else if (userMayPlay()) {
        playCard();
    }
}

// A card of the hand, or a placeholder left by a bomb; another one on each try, in case the one
// tried cannot be played.
void ClientDriver::playCard() {
    Game& g = game();
    std::vector<QPoint> choices;
    // Visible cards in the user's hand come first, then the visible placeholders whose tag is
    // neither empty nor "101".
    for (int card = 0; card < kCardTableSize; ++card) {
        if (g.Cards[static_cast<std::size_t>(card)].Location == InUserHand &&
            g.window.카드[static_cast<std::size_t>(card)].Visible) {
            choices.push_back(app_.window().scene().cardRect(card).center());
        }
    }
    for (const PictureControl& placeholder : g.window.폭탄패) {
        if (placeholder.Visible && !placeholder.Tag.empty() && placeholder.Tag != "101") {
            choices.push_back(app_.window().scene().bounds(placeholder).center());
        }
    }
    if (!choices.empty()) {
        // attempt_ keeps counting across calls, so each try moves on to another choice. Example:
        // with three choices and attempt_ at 4, the index is 4 % 3 = 1.
        clickBoard(choices[static_cast<std::size_t>(attempt_++) % choices.size()]);
    }
}

bool StartClientAgainstService(const ClientStartOptions& options, std::unique_ptr<ClientHome>& home,
                               std::unique_ptr<ServiceWithAccount>& service,
                               std::unique_ptr<ClientDriver>& client) {
    // The service URL and any extra game settings are written before the client starts, because
    // that is when the client reads them.
    GameApp_PrepareApplication();
    home = std::make_unique<ClientHome>();
    service = std::make_unique<ServiceWithAccount>();
    home->setServer(service->url());
    for (const auto& [key, value] : options.gameSettings) {
        home->setGameSetting(key, value);
    }
    client = std::make_unique<ClientDriver>(home->instanceName(options.instance));
    if (!client->start()) {
        return false;
    }
    // A start that fails returns false. With signIn off, the client is left waiting at the login
    // window.
    return !options.signIn || client->signIn(service->name, service->password);
}

QString RefusingServiceUrl() {
    // The same URL shape as ServiceWithAccount::url(), but on the port that ClosedLoopbackPort
    // returns.
    return QStringLiteral("http://127.0.0.1:%1/").arg(ClosedLoopbackPort());
}

}  // namespace matgo::test
