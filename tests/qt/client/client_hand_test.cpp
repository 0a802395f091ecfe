// The client from sign-in to exit, against the real game service: the user types his name and
// password into the login window, opens the item window, plays a whole hand by clicking his
// cards and the question panels, sees the result booked on the service, opens the options
// window during his turn, and leaves through the exit button. The functions run in this order,
// on one running client.
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "client_harness.h"
#include "engine/game.h"
#include "platform/qt/item_dialog.h"
#include "platform/qt/options_dialog.h"
#include "qt_test_object.h"
#include "windows/options_window.h"

namespace matgo::test {

namespace {

constexpr int kHandMs = 50000;
constexpr int kWindowMs = 10000;
// The shuffle shows before the deal.
constexpr int kShuffleMs = 30000;

}  // namespace

class ClientHandTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QVERIFY(StartClientAgainstService({.instance = QStringLiteral("hand"), .signIn = false},
                                          home_, service_, client_));
        QVERIFY(client_->app().window().isVisible());
    }

    void cleanupTestCase() {
        client_.reset();
        service_.reset();
        home_.reset();
    }

    void signInByTyping() {
        QVERIFY(client_->signIn(service_->name, service_->password));
        Game& game = client_->game();
        QVERIFY(game.OnlineMode);
        QCOMPARE(game.Account.Name, service_->name);
        QCOMPARE(game.Account.Balance, service_->balance());
        QVERIFY(client_->app().window().isVisible());
    }

    void itemWindowListsTheItemsAndCloses() {
        QVERIFY(client_->clickItems());
        QTRY_VERIFY_WITH_TIMEOUT(client_->app().windows().items() != nullptr, kWindowMs);
        ItemDialog* items = client_->app().windows().items();
        QVERIFY(items->isVisible());
        // The counts come from the service shortly after the window opens.
        QTRY_VERIFY_WITH_TIMEOUT(!items->loadingPanel()->isVisible(), kWindowMs);
        QVERIFY(!items->count(0)->text().isEmpty());
        QTest::mouseClick(items->command(kCloseItems), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(client_->app().windows().items() == nullptr, kWindowMs);
    }

    void wholeHandIsPlayedAndItsResultBooked() {
        Game& game = client_->game();
        // The service books a session's hands no faster than people play them. The clock moves
        // before the start: a hand that a chongtong ends on the deal is reported at once.
        service_->passTime(60);
        QVERIFY(client_->clickStart());
        QTRY_VERIFY_WITH_TIMEOUT(client_->handBegan(), kShuffleMs);
        QVERIFY(client_->playToResult(kHandMs));
        // The booking is reported while the result shows; the service's balance is the game's.
        QTRY_COMPARE_WITH_TIMEOUT(service_->balance(), game.Account.Balance, kWindowMs);
        QVERIFY(client_->dismissResult());
        QTRY_COMPARE_WITH_TIMEOUT(game.GameInfo.HandState, std::string("F"), kWindowMs);
        QVERIFY(!game.window.picResult.Visible);
    }

    void optionsWindowStopsTheTurnCountdownUntilItCloses() {
        Game& game = client_->game();
        QVERIFY(client_->startHandForUser(kHandMs));
        const TimerControl& countdown = game.window.겜차례타이머;
        QVERIFY(countdown.Enabled());

        QVERIFY(runOptions(kApplyOptions, 25));
        QCOMPARE(game.CardSpeed, 25);
        QVERIFY(countdown.Enabled());

        QVERIFY(runOptions(kCancelOptions, 60));
        QCOMPARE(game.CardSpeed, 25);
        QVERIFY(countdown.Enabled());
        QVERIFY(client_->userMayPlay());
    }

    void exitEndsTheProgramThroughTheCloseDown() {
        QSignalSpy finished(&client_->app(), &GameApp::finished);
        const qsizetype boxesBefore = client_->boxes.size();
        QVERIFY(client_->clickExit());
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWindowMs);
        // A hand runs: the user was asked, and said yes.
        QCOMPARE(client_->boxes.size(), boxesBefore + 1);
        QVERIFY(client_->boxes.last().contains(QStringLiteral("진행중")));
        QVERIFY(!client_->app().window().isVisible());
        QCOMPARE(client_->closeDowns(), 1);
        QCOMPARE(home_->gameSetting(QStringLiteral("PeSpeed")), QStringLiteral("25"));
        QCOMPARE(home_->gameSetting(QStringLiteral("JumDang")), QStringLiteral("100"));
        QCOMPARE(home_->startupSetting(QStringLiteral("RunVer")), QStringLiteral("107"));

        // The application's end afterwards does not close down again.
        QMetaObject::invokeMethod(qApp, "aboutToQuit");
        QCOMPARE(client_->closeDowns(), 1);
        QCOMPARE(finished.count(), 1);
    }

  private:
    // Opens the options window with the board's button; while it is up (it is modal), checks
    // that the countdown stands, moves the card-speed slider and closes it with the button.
    bool runOptions(int closeWith, int speed) {
        bool stoodStill = false;
        bool answered = false;
        QTimer watcher;
        QDeadlineTimer deadline(kWindowMs);
        connect(&watcher, &QTimer::timeout, this, [&] {
            OptionsDialog* options = client_->app().windows().options();
            if (options != nullptr && options->isVisible() && !answered) {
                answered = true;
                stoodStill = !client_->game().window.겜차례타이머.Enabled();
                options->speed()->setValue(speed);
                QTest::mouseClick(options->menu(closeWith), Qt::LeftButton);
            } else if (deadline.hasExpired() && options != nullptr) {
                options->reject();
            }
        });
        watcher.start(20);
        const bool clicked = client_->clickOptions();
        watcher.stop();
        return clicked && answered && stoodStill && client_->app().windows().options() == nullptr;
    }

    std::unique_ptr<ClientHome> home_;
    std::unique_ptr<ServiceWithAccount> service_;
    std::unique_ptr<ClientDriver> client_;
};

}  // namespace matgo::test

MATGO_QT_TEST(client_hand, matgo::test::ClientHandTest)
#include "client_hand_test.moc"
