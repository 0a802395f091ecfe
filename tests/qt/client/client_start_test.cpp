// The client's start and end: one running copy per user, every way out reaching the close-down
// once, and the sign-in when the game service cannot be understood (offline play) or does not
// answer at all (the program ends).
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "client_harness.h"
#include "engine/game.h"
#include "platform/qt/login_dialog.h"
#include "qt_test_object.h"
#include "support/scripted_service.h"

namespace matgo::test {

namespace {

// Ceiling for a whole offline hand, from its start until the driver has played it to the result
// picture.
constexpr int kHandMs = 50000;
constexpr int kWindowMs = 10000;
// The shuffle shows before the deal.
constexpr int kShuffleMs = 30000;

}  // namespace

// All tests share one ClientHome, and each starts its own ClientDriver under its own instance
// name, so the copies never meet except in the single-copy test, which reuses a name on purpose.
// Each test sets the server address before its client starts.
class ClientStartTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        GameApp_PrepareApplication();
        home_ = std::make_unique<ClientHome>();
    }

    void cleanupTestCase() { home_.reset(); }

    // The first copy takes the socket name. The second, under the same name, gets false from start
    // and opens no game or login window. Instead, the first copy's instance reports one activation
    // request and its window stays shown.
    void secondCopyOpensNoWindowAndBringsTheFirstForward() {
        // A refusing address is enough here, as neither copy signs in.
        home_->setServer(RefusingServiceUrl());
        const QString name = home_->instanceName(QStringLiteral("single"));
        ClientDriver first(name);
        QVERIFY(first.start());
        // The spy is made after the first start, so it counts only the request coming from the
        // second copy.
        QSignalSpy activated(&first.app().platform().instance,
                             &QtSingleInstance::activationRequested);

        ClientDriver second(name);
        QVERIFY(!second.start());
        QVERIFY(!second.app().window().isVisible());
        QCOMPARE(second.app().windows().login(), nullptr);
        QVERIFY(!second.game().LoginForm.has_value());
        QTRY_COMPARE_WITH_TIMEOUT(activated.count(), 1, kWindowMs);
        QVERIFY(first.app().window().isVisible());
    }

    // The program's end before the sign-in: the user's stored settings stay as they were.
    void closingTheLoginWindowEndsTheProgramOnce() {
        home_->setServer(RefusingServiceUrl());
        ClientDriver client(home_->instanceName(QStringLiteral("login-closed")));
        QSignalSpy finished(&client.app(), &GameApp::finished);
        QVERIFY(client.start());
        // The login window can appear after start returns, hence the wait before closing it.
        QTRY_VERIFY_WITH_TIMEOUT(client.app().windows().login() != nullptr, kWindowMs);
        client.app().windows().login()->close();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWindowMs);
        QCOMPARE(client.closeDowns(), 1);
        QVERIFY(!client.app().window().isVisible());
        QCOMPARE(client.app().windows().login(), nullptr);
        // Emitting aboutToQuit by hand after the end checks that the close-down does not run a
        // second time: the count stays at 1.
        QMetaObject::invokeMethod(qApp, "aboutToQuit");
        QCOMPARE(client.closeDowns(), 1);
        QCOMPARE(home_->startupSetting(QStringLiteral("RunVer")), QStringLiteral("107"));
    }

    void unreadableServiceGivesOfflinePlayAndTheCloseBoxEndsIt() {
        // The check page answers with text the client cannot parse, so the sign-in falls back to
        // offline play and says so in a box, whose text is checked below.
        ScriptedService gibberish;
        gibberish.reply("home/sub/chk4.asp", "hello there");
        home_->setServer(QString::fromStdString(gibberish.baseUrl()));
        ClientDriver client(home_->instanceName(QStringLiteral("offline")));
        QSignalSpy finished(&client.app(), &GameApp::finished);
        QVERIFY(client.start());
        QVERIFY(client.signIn("offline1", "secret1"));
        Game& game = client.game();
        QVERIFY(!client.app().isFinished());
        QVERIFY(!game.OnlineMode);
        // Offline, the user plays under the game's stand-in name with the starting balance.
        QCOMPARE(game.Account.Name, std::string("임시게임명"));
        QCOMPARE(game.Account.Balance, std::string("100000"));
        QVERIFY(client.boxes.join(QString()).contains(QStringLiteral("오프라인")));

        QVERIFY(client.clickStart());
        // The shuffle plays first, so the wait uses the shuffle's longer ceiling. handBegan also
        // accepts a hand already over on the deal.
        QTRY_VERIFY_WITH_TIMEOUT(client.handBegan(), kShuffleMs);
        client.startPlaying();
        QTRY_VERIFY_WITH_TIMEOUT(game.window.picResult.Visible, kHandMs);
        client.stopPlaying();
        QVERIFY(client.dismissResult());
        QTRY_COMPARE_WITH_TIMEOUT(game.GameInfo.HandState, std::string("F"), kWindowMs);

        // The window manager's close box asks as the exit button does.
        client.app().window().close();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWindowMs);
        QCOMPARE(client.closeDowns(), 1);
        // The card speed the game held at the end is what the settings file now holds.
        QCOMPARE(home_->gameSetting(QStringLiteral("PeSpeed")), QString::number(game.CardSpeed));
    }

    // The desktop session ends (the application quits) with the program still open.
    void applicationEndClosesDownAndStoresTheSettings() {
        ScriptedService gibberish;
        gibberish.reply("home/sub/chk4.asp", "hello there");
        home_->setServer(QString::fromStdString(gibberish.baseUrl()));
        ClientDriver client(home_->instanceName(QStringLiteral("session-end")));
        QSignalSpy finished(&client.app(), &GameApp::finished);
        QVERIFY(client.start());
        QVERIFY(client.signIn("offline2", "secret2"));
        client.game().CardSpeed = 77;
        // closeDowns and finished are checked at once, without waiting, so the close-down and the
        // settings write must happen while the signal is delivered.
        QMetaObject::invokeMethod(qApp, "aboutToQuit");
        QCOMPARE(client.closeDowns(), 1);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(home_->gameSetting(QStringLiteral("PeSpeed")), QStringLiteral("77"));
    }

    void silentServiceShowsTheLoginErrorAndEndsTheProgram() {
        // A two-second request time-out lets the refused sign-in fail well within kWindowMs. The
        // login error is then the last box the driver kept.
        home_->setServer(RefusingServiceUrl(), 2);
        ClientDriver client(home_->instanceName(QStringLiteral("silent")));
        QSignalSpy finished(&client.app(), &GameApp::finished);
        QVERIFY(client.start());
        QVERIFY(client.signIn("tester", "pass1234"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWindowMs);
        QCOMPARE(client.closeDowns(), 1);
        QVERIFY(client.boxes.last().contains(QStringLiteral("로그인중 에러")));
        QVERIFY(!client.app().window().isVisible());
    }

  private:
    std::unique_ptr<ClientHome> home_;
};

}  // namespace matgo::test

MATGO_QT_TEST(client_start, matgo::test::ClientStartTest)
#include "client_start_test.moc"
