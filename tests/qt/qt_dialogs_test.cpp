// Message boxes: the box the game asks for, and the answer of the button pressed.
#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QtTest>

#include "platform/qt/qt_dialogs.h"
#include "qt_test_object.h"

// Registers the two enums with Qt's metatype system so QTest can take them as data columns.
Q_DECLARE_METATYPE(matgo::MessageButtons)
Q_DECLARE_METATYPE(matgo::MessageAnswer)

namespace matgo {

class QtDialogsTest : public QObject {
    Q_OBJECT

  private slots:
    void boxShowsTheGamesTextCaptionIconAndButtons() {
        QtDialogs dialogs;
        QString caption, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        // The answerer is handed the built box, and the button it returns is taken as the one
        // pressed, so the test can read the box the game asked for.
        dialogs.setAnswerer([&](const QMessageBox& box) {
            caption = box.windowTitle();
            text = box.text();
            icon = box.icon();
            buttons = box.standardButtons();
            return QMessageBox::No;
        });
        // The \r\n pairs reach the box as \n, the caption becomes the window title, and YesNo
        // becomes the Yes and No buttons.
        const MessageAnswer answer =
            dialogs.messageBox({"점수가 부족합니다\r\n\r\n충전하시겠습니까?", "벨모라맞고",
                                MessageButtons::YesNo, MessageIcon::Question});
        QCOMPARE(answer, MessageAnswer::No);
        QCOMPARE(caption, QString("벨모라맞고"));
        QCOMPARE(text, QString("점수가 부족합니다\n\n충전하시겠습니까?"));
        QCOMPARE(icon, QMessageBox::Question);
        QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No);
    }

    void everyButtonGivesItsAnswerAndClosingGivesTheCancellingOne_data() {
        QTest::addColumn<MessageButtons>("buttons");
        // The pressed button is kept as an int and cast back in the test, so StandardButton needs
        // no metatype.
        QTest::addColumn<int>("pressed");
        QTest::addColumn<MessageAnswer>("answer");
        const auto row = [](const char* name, MessageButtons buttons,
                            QMessageBox::StandardButton pressed, MessageAnswer answer) {
            QTest::newRow(name) << buttons << static_cast<int>(pressed) << answer;
        };
        row("ok", MessageButtons::Ok, QMessageBox::Ok, MessageAnswer::Ok);
        // NoButton stands for closing the box. It gives the cancelling answer of each set: Ok for
        // Ok alone, Cancel for OkCancel and No for YesNo.
        row("ok closed", MessageButtons::Ok, QMessageBox::NoButton, MessageAnswer::Ok);
        row("ok-cancel ok", MessageButtons::OkCancel, QMessageBox::Ok, MessageAnswer::Ok);
        row("ok-cancel cancel", MessageButtons::OkCancel, QMessageBox::Cancel,
            MessageAnswer::Cancel);
        row("ok-cancel closed", MessageButtons::OkCancel, QMessageBox::NoButton,
            MessageAnswer::Cancel);
        row("yes-no yes", MessageButtons::YesNo, QMessageBox::Yes, MessageAnswer::Yes);
        row("yes-no no", MessageButtons::YesNo, QMessageBox::No, MessageAnswer::No);
        row("yes-no closed", MessageButtons::YesNo, QMessageBox::NoButton, MessageAnswer::No);
        row("yes-no-cancel yes", MessageButtons::YesNoCancel, QMessageBox::Yes, MessageAnswer::Yes);
        row("yes-no-cancel no", MessageButtons::YesNoCancel, QMessageBox::No, MessageAnswer::No);
        row("yes-no-cancel cancel", MessageButtons::YesNoCancel, QMessageBox::Cancel,
            MessageAnswer::Cancel);
        row("retry-cancel retry", MessageButtons::RetryCancel, QMessageBox::Retry,
            MessageAnswer::Retry);
        row("retry-cancel cancel", MessageButtons::RetryCancel, QMessageBox::Cancel,
            MessageAnswer::Cancel);
        // A button outside the set also gives the set's cancelling answer.
        row("a button the box lacks", MessageButtons::OkCancel, QMessageBox::Yes,
            MessageAnswer::Cancel);
    }
    void everyButtonGivesItsAnswerAndClosingGivesTheCancellingOne() {
        QFETCH(MessageButtons, buttons);
        QFETCH(int, pressed);
        QFETCH(MessageAnswer, answer);
        QtDialogs dialogs;
        dialogs.setAnswerer(
            [&](const QMessageBox&) { return static_cast<QMessageBox::StandardButton>(pressed); });
        // Each row's pressed button must come back as the row's answer.
        QCOMPARE(dialogs.messageBox({"text", "caption", buttons, MessageIcon::None}), answer);
    }

    // Without an answerer the box is really shown, modal, and waits for a click.
    void shownBoxWaitsForTheUsersClick() {
        QtDialogs dialogs;
        bool clicked = false;
        // Should the box never be found, it is closed all the same, so the test fails, not hangs.
        QTimer::singleShot(10000, [] {
            // The guard closes only a modal widget that is still open; when none is up it does
            // nothing.
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
            }
        });
        // Runs once messageBox's modal run has started the event loop.
        QTimer::singleShot(0, [&] {
            // Polls for up to five seconds while processing events; on failure it leaves the
            // lambda with clicked still false.
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()),
                                     5000);
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box->isVisible());
            // The buttons carry these texts, with & marking the Retry shortcut.
            QCOMPARE(box->button(QMessageBox::Retry)->text(), QString("다시 시도(&R)"));
            QCOMPARE(box->button(QMessageBox::Cancel)->text(), QString("취소"));
            QTest::mouseClick(box->button(QMessageBox::Retry), Qt::LeftButton);
            clicked = true;
        });
        // Blocks until the click above ends the modal run.
        const MessageAnswer answer =
            dialogs.messageBox({"다시 시도할까요?", "벨모라맞고", MessageButtons::RetryCancel,
                                MessageIcon::Exclamation});
        QVERIFY(clicked);
        QCOMPARE(answer, MessageAnswer::Retry);
    }
};

}  // namespace matgo

MATGO_QT_TEST(qt_dialogs, matgo::QtDialogsTest)
#include "qt_dialogs_test.moc"
