// The "지난 판" window on the screen: named inside itself, with a word in the list while no hand is
// kept, and the buttons that act on a chosen hand offered only when there is one.
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "platform/qt/hand_list_dialog.h"
#include "qt_test_object.h"

namespace matgo {

class HandListDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void emptyListSaysSoUntilAHandIsKept() {
        HandListDialog dialog(nullptr);
        dialog.setHands({});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        QVERIFY(dialog.heading()->isVisible());
        QCOMPARE(dialog.heading()->text(), QStringLiteral("지난 판"));
        QLabel* empty = dialog.emptyLine();
        QVERIFY(empty->isVisible());
        QVERIFY(empty->text().startsWith(QStringLiteral("아직 저장된 판이 없습니다.")));
        // Inside the list's visible part, not squeezed to nothing.
        const QRect shown = empty->geometry();
        QVERIFY(dialog.table()->viewport()->rect().contains(shown));
        QVERIFY(shown.width() > empty->sizeHint().width() / 2);
        QVERIFY(!dialog.watchButton()->isEnabled());
        QVERIFY(!dialog.copyButton()->isEnabled());

        StoredHand hand;
        hand.record.outcome.winner = HandWinner::User;
        dialog.setHands({hand});
        QVERIFY(!empty->isVisible());
        QCOMPARE(dialog.table()->rowCount(), 1);
        QVERIFY(dialog.watchButton()->isEnabled());
        QVERIFY(dialog.copyButton()->isEnabled());
    }
};

}  // namespace matgo

MATGO_QT_TEST(hand_list_dialog, matgo::HandListDialogTest)
#include "hand_list_dialog_test.moc"
