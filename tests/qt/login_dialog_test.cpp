// The login window on the screen: signing in with the keyboard alone against a service on
// loopback, the banner, the clickable areas and the close box that ends the program.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include "online/login.h"
#include "platform/qt/login_dialog.h"
#include "platform/qt/panel_browser.h"
#include "platform/qt/qt_colour.h"
#include "platform/qt/today_dialog.h"
#include "qt_test_object.h"
#include "support/scripted_service.h"
#include "window_fixture.h"

namespace matgo {

using test::ScriptedService;
using test::WindowFixture;

namespace {

// Generous: a busy machine can be slow to bring up the first network request.
constexpr int kWaitMs = 15000;

// Types the text key by key, as an input method hands over Hangul: a key event with the text.
void typeText(QWidget* box, const QString& text) {
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(box, &press);
        QApplication::sendEvent(box, &release);
    }
}

QColor boxColour(const QLineEdit& box) {
    return box.palette().color(QPalette::Base);
}

}  // namespace

class LoginDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void signsInWithTheKeyboardAlone() {
        ScriptedService service;
        service.replyEncoded("home/sub/chk4.asp", "107|김철수|M|2|T|250000|10|5|1|3|77|T|");
        service.page("ad/login.asp", "<p>벨모라 배너</p>");
        service.page("today/gostop.asp", "<p>오늘의 소식</p>");
        WindowFixture fixture(service.baseUrl());
        fixture.showLogin();
        LoginDialog* dialog = fixture.host.login();
        QVERIFY(dialog != nullptr);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        LoginWindow& window = *fixture.game.LoginForm;
        QLineEdit& name = *dialog->box(kNameBox);
        QLineEdit& password = *dialog->box(kPasswordBox);

        QTRY_VERIFY_WITH_TIMEOUT(window.picLogin.Visible, kWaitMs);
        QVERIFY(dialog->banner()->isVisibleTo(dialog));
        QVERIFY(dialog->banner()->toPlainText().contains(QStringLiteral("벨모라 배너")));

        QVERIFY(name.hasFocus());
        QCOMPARE(boxColour(name), toQColor(kFocusedBoxColour));
        QCOMPARE(password.echoMode(), QLineEdit::Password);
        typeText(&name, QStringLiteral("김철수"));
        QCOMPARE(window.박스_로그인[kNameBox].Text, "김철수");

        // Enter with the password still empty moves on; Shift+Tab and Tab move between the boxes
        // and each time the game tints the box that has the focus.
        QTest::keyClick(&name, Qt::Key_Return);
        QVERIFY(password.hasFocus());
        QVERIFY(window.박스_로그인[kPasswordBox].HasFocus);
        QTest::keyClick(&password, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(name.hasFocus());
        QVERIFY(window.박스_로그인[kNameBox].HasFocus);
        QTest::keyClick(&name, Qt::Key_Tab);
        QVERIFY(password.hasFocus());
        QCOMPARE(boxColour(password), toQColor(kFocusedBoxColour));
        QCOMPARE(boxColour(name), toQColor(kBoxColour));
        typeText(&password, QStringLiteral("비밀1"));

        QTest::keyClick(&password, Qt::Key_Return);
        QCOMPARE(service.payloads("home/sub/chk4.asp"),
                 std::vector<std::string>{"김철수|비밀1|001|"});
        QCOMPARE(fixture.game.Account.Name, "김철수");
        QCOMPARE(fixture.game.Account.Balance, "250000");
        QVERIFY(fixture.host.login() == nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), kWaitMs);
        QVERIFY(!fixture.programEnded);

        // The sign-in opens the today window with the news page.
        TodayDialog* today = fixture.host.today();
        QVERIFY(today != nullptr && today->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(
            today->page()->toPlainText().contains(QStringLiteral("오늘의 소식")), kWaitMs);
    }

    void anEmptyNameIsReportedAndKeepsTheWindow() {
        ScriptedService service;
        WindowFixture fixture(service.baseUrl());
        fixture.showLogin();
        LoginDialog* dialog = fixture.host.login();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QTest::keyClick(dialog->box(kNameBox), Qt::Key_Tab);
        QTest::keyClicks(dialog->box(kPasswordBox), QStringLiteral("pw"));
        QTest::keyClick(dialog->box(kPasswordBox), Qt::Key_Enter);
        QCOMPARE(fixture.messages(),
                 std::vector<std::string>{"벨모라맞고 [게임명]을 입력해 주십시요  "});
        QVERIFY(service.payloads("home/sub/chk4.asp").empty());
        QCOMPARE(fixture.host.login(), dialog);
        QVERIFY(fixture.game.LoginForm->박스_로그인[kNameBox].HasFocus);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->box(kNameBox)->hasFocus(), kWaitMs);
    }

    void areasActAndTheCloseBoxEndsTheProgram() {
        ScriptedService service;  // serves no banner
        WindowFixture fixture(service.baseUrl());
        fixture.showLogin();
        LoginDialog* dialog = fixture.host.login();
        QSignalSpy bannerFailed(dialog->banner(), &PanelBrowser::failed);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QVERIFY(!bannerFailed.isEmpty() || bannerFailed.wait(kWaitMs));
        QVERIFY(!fixture.game.LoginForm->picLogin.Visible);

        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(60, 290));  // sign up
        QTest::mouseClick(dialog, Qt::RightButton, {}, QPoint(160, 290));
        QCOMPARE(fixture.shell.opened(),
                 std::vector<std::string>{service.baseUrl() + "redir.asp?no=1"});

        QVERIFY(!dialog->close());
        QVERIFY(fixture.programEnded);
        QVERIFY(!fixture.game.window.Loaded);
        QVERIFY(fixture.host.login() == nullptr);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(fixture.shell.log().back(),
                 (RecordingShell::Opened{service.baseUrl() + "redir.asp?no=6", {}, true}));
    }
};

}  // namespace matgo

MATGO_QT_TEST(login_dialog, matgo::LoginDialogTest)
#include "login_dialog_test.moc"
