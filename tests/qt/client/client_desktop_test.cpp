// The client as a new player meets it on a 1280 x 800 screen: the board's buttons are there from
// the start and after the sign-in, the news window hides none of the board's right-hand column
// nor its start and item buttons and can be closed by its own button, a second start brings
// forward the window the player must act on, and the game window comes back where it was left,
// always on the screen.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "client_harness.h"
#include "engine/game.h"
#include "platform/qt/login_dialog.h"
#include "platform/qt/today_dialog.h"
#include "qt_test_object.h"
#include "support/scripted_service.h"

namespace matgo::test {

namespace {

constexpr int kWindowMs = 10000;
// The board's play area, left of its right-hand columns: the cards, the question panels, the
// start and item buttons.
constexpr QRect kPlayArea{0, 0, 588, 600};

struct ButtonPlace {
    const char* picture;
    QRect at;
};

constexpr ButtonPlace kMenuButtons[] = {
    {"btn_GameMenu_Option.gif", {693, 4, 31, 20}},
    {"btn_GameMenu_Min.gif", {726, 4, 31, 20}},
    {"btn_GameMenu_Exit2.gif", {759, 4, 31, 20}},
};
constexpr ButtonPlace kHandButtons[] = {
    {"btn_GameStart.gif", {229, 366, 179, 55}},
    {"btn_Item.gif", {421, 366, 149, 56}},
};

// The mean difference, per colour channel, between the game window's pixels at a button's place
// and the button at rest (the left half of its picture). The board is a JPEG: a button drawn
// there differs by a few steps, the bare board by far more.
double differenceFromButton(ClientDriver& client, const ButtonPlace& button) {
    const QImage shown =
        client.app().window().grab(button.at).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage picture(QCoreApplication::applicationDirPath() + "/images/" + button.picture);
    const QImage atRest =
        picture.copy(QRect(QPoint(0, 0), button.at.size())).convertToFormat(QImage::Format_RGB32);
    if (shown.size() != atRest.size()) {
        return 255.0;
    }
    double total = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = atRest.pixel(x, y);
            total += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                     std::abs(qBlue(a) - qBlue(b));
        }
    }
    return total / (3.0 * shown.width() * shown.height());
}

constexpr double kDrawnThere = 8.0;

QRect screenArea(const QWidget& window) {
    return window.screen()->availableGeometry();
}

}  // namespace

class ClientDesktopTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        GameApp_PrepareApplication();
        home_ = std::make_unique<ClientHome>();
        gibberish_ = std::make_unique<ScriptedService>();
        // An answer the client cannot read: it plays offline, as an account without contest
        // entry, and is asked to enter the contest.
        gibberish_->reply("home/sub/chk4.asp", "hello there");
    }

    void cleanupTestCase() {
        gibberish_.reset();
        home_.reset();
    }

    void menuButtonsAreOnTheBoardFromTheStart() {
        home_->setServer(RefusingServiceUrl());
        ClientDriver client(home_->instanceName(QStringLiteral("menu")));
        QVERIFY(client.start());
        QVERIFY(client.app().window().isVisible());
        for (const ButtonPlace& button : kMenuButtons) {
            const double difference = differenceFromButton(client, button);
            QVERIFY2(
                difference < kDrawnThere,
                qPrintable(QStringLiteral("%1 differs by %2").arg(button.picture).arg(difference)));
        }
    }

    void startAndItemButtonsAreThereAfterTheSignInAndTheQuestion() {
        home_->setServer(QString::fromStdString(gibberish_->baseUrl()));
        ClientDriver client(home_->instanceName(QStringLiteral("buttons")));
        QVERIFY(client.start());
        QVERIFY(client.signIn("player1", "secret1"));
        QVERIFY(client.boxes.join(QString()).contains(QStringLiteral("게임대회에 미신청")));
        for (const ButtonPlace& button : kHandButtons) {
            const double difference = differenceFromButton(client, button);
            QVERIFY2(
                difference < kDrawnThere,
                qPrintable(QStringLiteral("%1 differs by %2").arg(button.picture).arg(difference)));
        }
    }

    void newsWindowCoversNoControlOfTheBoardAndClosesByItsOwnButton() {
        home_->setServer(QString::fromStdString(gibberish_->baseUrl()));
        ClientDriver client(home_->instanceName(QStringLiteral("news")));
        QVERIFY(client.start());
        QVERIFY(client.signIn("player2", "secret2"));
        QTRY_VERIFY_WITH_TIMEOUT(client.app().windows().today() != nullptr &&
                                     client.app().windows().today()->isVisible(),
                                 kWindowMs);
        TodayDialog& today = *client.app().windows().today();
        const QPoint board = client.app().window().mapToGlobal(QPoint(0, 0));
        const QRect news = today.frameGeometry();
        QVERIFY2(!news.intersects(kPlayArea.translated(board)),
                 qPrintable(QStringLiteral("news at %1,%2 %3x%4")
                                .arg(news.x())
                                .arg(news.y())
                                .arg(news.width())
                                .arg(news.height())));
        for (const ButtonPlace& button : kMenuButtons) {
            QVERIFY2(!news.intersects(button.at.translated(board)), button.picture);
        }
        QVERIFY(screenArea(today).contains(news));

        QVERIFY(today.closeButton()->isVisible());
        QTest::mouseClick(today.closeButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(client.app().windows().today() == nullptr, kWindowMs);
        QVERIFY(!client.game().TodayForm->Loaded);
        QVERIFY(!client.app().isFinished());
    }

    void secondStartBringsForwardTheWindowThePlayerMustActOn() {
        home_->setServer(QString::fromStdString(gibberish_->baseUrl()));
        const QString name = home_->instanceName(QStringLiteral("forward"));
        ClientDriver first(name);
        QVERIFY(first.start());
        QTRY_VERIFY_WITH_TIMEOUT(first.app().windows().login() != nullptr, kWindowMs);
        QWidget& game = first.app().window();
        QWidget* login = first.app().windows().login();
        QSignalSpy activated(&first.app().platform().instance,
                             &QtSingleInstance::activationRequested);

        // The login window waits, the game window is minimised.
        game.showMinimized();
        QTRY_VERIFY(game.isMinimized());
        startSecondCopy(name);
        QTRY_COMPARE_WITH_TIMEOUT(activated.count(), 1, kWindowMs);
        QVERIFY(!game.isMinimized());
        QTRY_COMPARE(QApplication::activeWindow(), login);

        // Signed in: the game window itself.
        QVERIFY(first.signIn("player3", "secret3"));
        login = nullptr;
        QTRY_VERIFY(first.app().windows().today() != nullptr);
        first.app().windows().today()->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), first.app().windows().today());
        startSecondCopy(name);
        QTRY_COMPARE_WITH_TIMEOUT(activated.count(), 2, kWindowMs);
        QTRY_COMPARE(QApplication::activeWindow(), &game);

        // A question is open over the game window.
        QMessageBox question(QMessageBox::Question, QStringLiteral("벨모라맞고"),
                             QStringLiteral("?"), QMessageBox::Yes | QMessageBox::No, &game);
        question.setWindowModality(Qt::ApplicationModal);
        question.show();
        game.showMinimized();
        QTRY_VERIFY(game.isMinimized());
        startSecondCopy(name);
        QTRY_COMPARE_WITH_TIMEOUT(activated.count(), 3, kWindowMs);
        QVERIFY(!game.isMinimized());
        QTRY_COMPARE(QApplication::activeWindow(), &question);
    }

    void gameWindowComesBackWhereItWasLeftAndAlwaysOnTheScreen() {
        home_->setServer(RefusingServiceUrl());
        const QString name = home_->instanceName(QStringLiteral("place"));
        {
            ClientDriver client(name);
            QVERIFY(client.start());
            client.app().window().move(40, 70);
            QTRY_VERIFY_WITH_TIMEOUT(client.app().windows().login() != nullptr, kWindowMs);
            client.app().windows().login()->close();
            QTRY_VERIFY_WITH_TIMEOUT(client.app().isFinished(), kWindowMs);
        }
        QCOMPARE(home_->gameSetting(QStringLiteral("WindowPos")), QStringLiteral("40,70"));
        {
            ClientDriver client(name);
            QVERIFY(client.start());
            QCOMPARE(client.app().window().pos(), QPoint(40, 70));
        }
        // Kept on a screen that is gone, or by hand: back whole on this one.
        for (const char* kept : {"5000,-400", "-600,300", "nonsense"}) {
            home_->setGameSetting(QStringLiteral("WindowPos"), QString::fromLatin1(kept));
            ClientDriver client(name);
            QVERIFY(client.start());
            const QWidget& window = client.app().window();
            QVERIFY2(screenArea(window).contains(window.frameGeometry()), kept);
        }
    }

  private:
    void startSecondCopy(const QString& name) {
        ClientDriver second(name);
        QVERIFY(!second.start());
        QVERIFY(!second.app().window().isVisible());
    }

    std::unique_ptr<ClientHome> home_;
    std::unique_ptr<ScriptedService> gibberish_;
};

}  // namespace matgo::test

MATGO_QT_TEST(client_desktop, matgo::test::ClientDesktopTest)
#include "client_desktop_test.moc"
