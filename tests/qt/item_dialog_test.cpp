// The item window on the screen: the counts listed by the game's timer, the choices bound both
// ways, and an item use that the service accepts.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "online/items.h"
#include "platform/qt/item_dialog.h"
#include "qt_test_object.h"
#include "support/scripted_service.h"
#include "window_fixture.h"

namespace matgo {

using test::ScriptedService;
using test::WindowFixture;

// Tests the item window against a scripted service that answers the item list and the item use.
// The first test opens the window through the game's button action, waits for the list, picks
// items and sends their use. It then checks the request sent and the game's state afterwards. The
// second test closes a window that is still loading.
class ItemDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void listsTheCountsAndUsesTheChosenItems() {
        ScriptedService service;
        // Fields 2 and 6 of this reply, 3 and 1, are its only non-zero counts, so options 2 and 6
        // are the only ones enabled below.
        service.replyEncoded("home/sub/item.asp", "0^0^3^0^0^0^1^0^");
        service.reply("home/sub/itemuse.asp", "Yes");
        WindowFixture fixture(service.baseUrl());
        Game& game = fixture.game;
        fixture.signIn("김철수");

        Item_ButtonAction(game);
        ItemDialog* dialog = fixture.host.items();
        QVERIFY(dialog != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // Until the list arrives, the window shows its loading panel and keeps the use command
        // disabled.
        QVERIFY(dialog->loadingPanel()->isVisible());
        QVERIFY(!dialog->command(kUseItems)->isEnabled());

        QTRY_VERIFY_WITH_TIMEOUT(!dialog->loadingPanel()->isVisible(), 15000);
        QVERIFY(dialog->command(kUseItems)->isEnabled());
        QCOMPARE(dialog->count(2)->text(), QStringLiteral("3개"));
        QCOMPARE(dialog->count(0)->text(), QStringLiteral("0개"));
        for (int item = 0; item < kItemCount; ++item) {
            QCOMPARE(dialog->option(item)->isEnabled(), item == 2 || item == 6);
        }

        QTest::mouseClick(dialog->option(2), Qt::LeftButton);
        QTest::mouseClick(dialog->option(6), Qt::LeftButton);
        // The clicks reach the game's form: option 2 sets optService[2] and option 6 sets
        // optJumsu[2].
        QVERIFY(game.ItemForm->optService[2].Value);
        QVERIFY(game.ItemForm->optJumsu[2].Value);
        QVERIFY(dialog->option(2)->isChecked() && dialog->option(6)->isChecked());
        // A second click keeps the choice: the game holds one per group.
        QTest::mouseClick(dialog->option(2), Qt::LeftButton);
        QVERIFY(dialog->option(2)->isChecked());

        dialog->command(kUseItems)->click();
        QCOMPARE(service.payloads("home/sub/itemuse.asp"),
                 std::vector<std::string>{"USE^김철수^2^2^"});
        // The host lets go of the dialog as soon as the use is sent, but the window can vanish
        // later, hence the timed wait.
        QVERIFY(fixture.host.items() == nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 5000);
        QCOMPARE(game.GameInfo.ServicePiCount, 4);
        QCOMPARE(game.StakePerPoint, "400");
        QCOMPARE(game.GameInfo.ItemFlag, "T");
    }

    void theCloseBoxClosesTheWindow() {
        ScriptedService service;  // lists nothing: the window stays loading
        WindowFixture fixture(service.baseUrl());
        fixture.signIn("김철수");
        frmItem_Load(fixture.game);
        ItemDialog* dialog = fixture.host.items();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // close() reports false, yet the game's form ends unloaded, the host forgets the dialog
        // and the window is hidden.
        QVERIFY(!dialog->close());
        QVERIFY(!fixture.game.ItemForm->Loaded);
        QVERIFY(fixture.host.items() == nullptr);
        QVERIFY(!dialog->isVisible());
    }
};

}  // namespace matgo

MATGO_QT_TEST(item_dialog, matgo::ItemDialogTest)
#include "item_dialog_test.moc"
