// A tour of the client for people rather than for assertions: it plays the real client on a real
// display and either saves a picture of every window a player meets (--screenshots DIR), or
// measures what the client costs while a player waits (--measure). scripts/screenshots.sh and
// scripts/measure-client.sh run it under Xvfb. It signs in to a game service of its own on a
// loopback port, in the same process: the service is idle apart from the login and the hand's
// report, so the measured figures are the client's with a small upper margin.
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client_harness.h"
#include "engine/game.h"
#include "platform/qt/item_dialog.h"
#include "platform/qt/login_dialog.h"
#include "platform/qt/options_dialog.h"
#include "platform/qt/replay_bar.h"

namespace matgo::test {
namespace {

constexpr int kWindowMs = 15000;
constexpr int kHandMs = 60000;
// A hand left to its time-outs: every user turn waits out its countdown.
constexpr int kIdleHandMs = 600000;
constexpr int kIdleSeconds = 30;
constexpr int kMaxHandsForAPanel = 12;
constexpr float kPlayerSlideStep = 0.005f;
// The loading window stays up for this long at every start.
constexpr double kLoadingSeconds = 2.0;

struct TourOptions {
    QString screenshots;
    bool measure = false;
};

std::optional<TourOptions> readOptions(const QStringList& arguments) {
    TourOptions options;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& flag = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (flag == "--screenshots" && hasValue) {
            options.screenshots = arguments[++i];
        } else if (flag == "--measure") {
            options.measure = true;
        } else {
            return std::nullopt;
        }
    }
    if (options.screenshots.isEmpty() == !options.measure) {
        return std::nullopt;
    }
    return options;
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long residentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').front().toLong();
        }
    }
    return -1;
}

// Runs the event loop until done or the time is up, looking five times a second, as a player
// who only watches: the loop sleeps in between, so the waiting costs the client nothing.
bool waitUntil(const std::function<bool()>& done, int milliseconds) {
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done()) {
            loop.quit();
        }
    });
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    look.start(200);
    if (!done()) {
        loop.exec();
    }
    return done();
}

void watch(int milliseconds) {
    waitUntil([] { return false; }, milliseconds);
}

class Tour {
  public:
    Tour(ClientHome& home, ServiceWithAccount& service, const TourOptions& options)
        : options_(options), service_(service) {
        home.setServer(service.url());
        driver_ = std::make_unique<ClientDriver>(home.instanceName(QStringLiteral("tour")));
    }

    int screenshots();
    int measure(const QElapsedTimer& sinceStart);

  private:
    bool signIn();
    Game& game() { return driver_->game(); }
    void save(QWidget* window, const QString& name);
    void saveScreen(const QString& name);
    bool playToAPanel();
    bool copyCapture();
    void showHands();
    bool waitFor(const std::function<bool()>& done, int milliseconds) {
        return waitUntil(done, milliseconds);
    }

    TourOptions options_;
    ServiceWithAccount& service_;
    std::unique_ptr<ClientDriver> driver_;
    int saved_ = 0;
};

bool Tour::signIn() {
    if (driver_->signIn(service_.name, service_.password) && !driver_->app().isFinished()) {
        return true;
    }
    std::fprintf(stderr, "velmora-tour: the sign-in failed: %s\n",
                 qPrintable(driver_->boxes.join(QStringLiteral(" / "))));
    return false;
}

void Tour::save(QWidget* window, const QString& name) {
    watch(150);  // the window has painted what it shows
    const QString path = QDir(options_.screenshots).filePath(name + ".png");
    if (window != nullptr && window->grab().save(path)) {
        std::printf("saved %s\n", qPrintable(path));
        ++saved_;
    } else {
        std::printf("could not save %s\n", qPrintable(path));
    }
}

void Tour::saveScreen(const QString& name) {
    watch(150);
    const QString path = QDir(options_.screenshots).filePath(name + ".png");
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen != nullptr && screen->grabWindow(0).save(path)) {
        std::printf("saved %s\n", qPrintable(path));
        ++saved_;
    }
}

// Plays hands until a question panel opens, and leaves it open for the picture.
bool Tour::playToAPanel() {
    GameWindow& window = game().window;
    const auto panelOpen = [&] {
        return window.picGostop.Visible || window.picGuja.Visible || window.picWave.Visible ||
               window.picSelect.Visible;
    };
    for (int hand = 0; hand < kMaxHandsForAPanel; ++hand) {
        if (window.picResult.Visible) {
            driver_->dismissResult();
        }
        driver_->clickStart();
        driver_->pauseAtPanels(true);
        driver_->startPlaying();
        waitFor([&] { return panelOpen() || window.picResult.Visible; }, kHandMs);
        driver_->stopPlaying();
        if (panelOpen()) {
            return true;
        }
    }
    return false;
}

bool Tour::copyCapture() {
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    QDirIterator found(desktop, {QStringLiteral("*.jpg")}, QDir::Files,
                       QDirIterator::Subdirectories);
    if (!found.hasNext()) {
        return false;
    }
    const QString target = QDir(options_.screenshots).filePath(QStringLiteral("07-capture.jpg"));
    QFile::remove(target);
    const bool copied = QFile::copy(found.next(), target);
    if (copied) {
        std::printf("saved %s (the result captured by its button)\n", qPrintable(target));
    }
    return copied;
}

// The kept hands: the list, and the newest hand watched again on the board a few moves in.
void Tour::showHands() {
    ClientHandHistory& hands = driver_->app().hands();
    if (!waitFor([&] { return hands.listButton()->isVisible(); }, kWindowMs)) {
        return;
    }
    save(&driver_->app().window(), QStringLiteral("08-board-between-hands"));
    QTest::mouseClick(hands.listButton(), Qt::LeftButton);
    save(hands.list(), QStringLiteral("08-hands"));
    saveScreen(QStringLiteral("08-hands-screen"));
    QTest::mouseClick(hands.list()->watchButton(), Qt::LeftButton);
    const auto fewMovesIn = [&] {
        const HandReplay* replay = hands.history().replay();
        return replay != nullptr && replay->played() >= 6;
    };
    waitFor(fewMovesIn, kHandMs);
    save(&driver_->app().window(), QStringLiteral("09-replay"));
    saveScreen(QStringLiteral("09-replay-screen"));
    // Paused, then one decision back; a held replay waits inside the game's step, so the presses
    // come from a timer, as a user's would from the event loop.
    QTest::mouseClick(hands.bar()->pauseButton(), Qt::LeftButton);
    std::optional<std::size_t> backFrom;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        const HandReplay* replay = hands.history().replay();
        if (replay == nullptr || !replay->held() || replay->runningUp()) {
            return;
        }
        if (!backFrom) {
            backFrom = replay->played();
            QTest::mouseClick(hands.bar()->backButton(), Qt::LeftButton);
        } else if (replay->played() + 1 == *backFrom) {
            look.stop();
            save(&driver_->app().window(), QStringLiteral("09-replay-back"));
            QTest::mouseClick(hands.bar()->leaveButton(), Qt::LeftButton);
        }
    });
    look.start(100);
    waitFor([&] { return !look.isActive() || hands.history().replay() == nullptr; }, kHandMs);
    if (look.isActive()) {
        QTest::mouseClick(hands.bar()->leaveButton(), Qt::LeftButton);
    }
    waitFor([&] { return hands.history().replay() == nullptr; }, kWindowMs);
    save(&driver_->app().window(), QStringLiteral("10-replay-left"));
}

int Tour::screenshots() {
    QDir().mkpath(options_.screenshots);
    if (!driver_->start()) {
        return 1;
    }
    waitFor([&] { return driver_->app().windows().login() != nullptr; }, kWindowMs);
    save(driver_->app().windows().login(), QStringLiteral("01-login"));
    saveScreen(QStringLiteral("01-login-screen"));
    if (!signIn()) {
        return 1;
    }
    driver_->startHandForUser(kHandMs);
    save(&driver_->app().window(), QStringLiteral("02-deal"));

    // The options window is modal: the click returns once it is closed again, so a watcher
    // takes its picture and closes it.
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [this, &watcher] {
        if (OptionsDialog* options = driver_->app().windows().options()) {
            watcher.stop();
            save(options, QStringLiteral("03-options"));
            options->close();
        }
    });
    watcher.start(20);
    driver_->clickOptions();

    if (playToAPanel()) {
        save(&driver_->app().window(), QStringLiteral("04-panel"));
    }
    driver_->pauseAtPanels(false);
    driver_->startPlaying();
    waitFor([&] { return game().window.picResult.Visible; }, kHandMs);
    driver_->stopPlaying();
    save(&driver_->app().window(), QStringLiteral("05-result"));
    saveScreen(QStringLiteral("05-result-screen"));

    driver_->clickBoard(driver_->onPanel(game().window.picResult, QPoint(140, 184)));
    waitFor([&] { return copyCapture(); }, kWindowMs);
    driver_->dismissResult();

    driver_->clickItems();
    waitFor([&] { return driver_->app().windows().items() != nullptr; }, kWindowMs);
    watch(1500);  // the item list arrives from the service
    save(driver_->app().windows().items(), QStringLiteral("06-items"));
    if (ItemDialog* items = driver_->app().windows().items()) {
        QTest::mouseClick(items->command(kCloseItems), Qt::LeftButton);
    }
    showHands();
    std::printf("%d pictures saved in %s\n", saved_, qPrintable(options_.screenshots));
    return 0;
}

int Tour::measure(const QElapsedTimer& sinceStart) {
    game().SlideStepSeconds = kPlayerSlideStep;
    if (!driver_->start()) {
        return 1;
    }
    waitFor([&] { return driver_->app().windows().login() != nullptr; }, kWindowMs);
    const double toLogin = static_cast<double>(sinceStart.elapsed()) / 1000.0;
    watch(300);  // the login window is on the screen before the user types
    if (!signIn()) {
        return 1;
    }
    watch(2000);
    double cpu = cpuSeconds();
    watch(kIdleSeconds * 1000);
    const double idleShare = (cpuSeconds() - cpu) / kIdleSeconds;

    QElapsedTimer hand;
    hand.start();
    cpu = cpuSeconds();
    driver_->clickStart();
    waitFor([&] { return game().window.picResult.Visible; }, kIdleHandMs);
    const double handSeconds = static_cast<double>(hand.elapsed()) / 1000.0;
    const double handShare = (cpuSeconds() - cpu) / handSeconds;
    std::printf(
        "start to login window:        %.3f s, %.0f ms without the loading window's %.0f s\n",
        toLogin, (toLogin - kLoadingSeconds) * 1000.0, kLoadingSeconds);
    std::printf("idle at the start screen:     %.2f %% of one core over %d s\n", idleShare * 100,
                kIdleSeconds);
    std::printf("a hand left to its time-outs: %.2f %% of one core over %.0f s (%s)\n",
                handShare * 100, handSeconds,
                game().window.picResult.Visible ? "result shown" : "no result in time");
    std::printf("resident memory after a hand: %.1f MB\n",
                static_cast<double>(residentKilobytes()) / 1024.0);
    return 0;
}

}  // namespace
}  // namespace matgo::test

int main(int argc, char* argv[]) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // The desktop, where captures go, lies in a folder of the tour's own.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    QDir(home.path()).mkpath(QStringLiteral("Desktop"));
    // The service is up before the client's clock starts.
    matgo::test::ServiceWithAccount service;
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication application(argc, argv);
    matgo::GameApp_PrepareApplication();
    const auto options = matgo::test::readOptions(QCoreApplication::arguments());
    if (!options) {
        std::fprintf(stderr, "usage: velmora-tour --screenshots DIR | --measure\n");
        return 2;
    }
    matgo::test::ClientHome clientHome;
    matgo::test::Tour tour(clientHome, service, *options);
    return options->measure ? tour.measure(sinceStart) : tour.screenshots();
}
