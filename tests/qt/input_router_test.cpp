// The game window hands clicks to the game's own handlers: a hand card clicked in the user's turn
// is played once, and clicks out of turn or during the slide of a card change nothing.
#include <QtTest>

#include "engine/turn.h"
#include "opponent/play_table.h"
#include "platform/qt/game_window_widget.h"
#include "platform/qt/picture_cache.h"
#include "qt_test_object.h"
#include "test_pictures.h"

namespace matgo {

class InputRouterTest : public QObject {
    Q_OBJECT

  private slots:
    void aHandCardClickedInTheUsersTurnIsPlayedOnce();
    void clicksOutOfTurnDoNothing();
    void theArrowKeysChangeTheCardSpeed();

  private:
    void click(GameWindowWidget& widget, int card) {
        QTest::mouseClick(&widget, Qt::LeftButton, {}, widget.scene().cardRect(card).center());
    }
    test::TestPictures files_;
};

void InputRouterTest::aHandCardClickedInTheUsersTurnIsPlayedOnce() {
    MatchTable t;
    PictureCache pictures(files_.folder());
    GameWindowWidget widget(t.game, pictures);
    widget.show();
    게임_차례(t.game, PlayTable::kUserName);
    // A second click arrives while the first card slides.
    t.hp.loop.post([&] { click(widget, 5); });
    click(widget, 0);
    QCOMPARE(t.trace.starting("play"), std::vector<std::string>{"play\t0\t0"});
    QCOMPARE(t.card(5).Location, static_cast<std::int16_t>(InUserHand));
    QVERIFY(t.card(0).Location != InUserHand);
}

void InputRouterTest::clicksOutOfTurnDoNothing() {
    MatchTable t;
    PictureCache pictures(files_.folder());
    GameWindowWidget widget(t.game, pictures);
    widget.show();
    게임_차례(t.game, PlayTable::kComputerName);
    click(widget, 0);
    click(widget, 8);  // the computer's own card
    QVERIFY(t.trace.starting("play").empty());
    QCOMPARE(t.card(0).Location, static_cast<std::int16_t>(InUserHand));
}

void InputRouterTest::theArrowKeysChangeTheCardSpeed() {
    MatchTable t;
    PictureCache pictures(files_.folder());
    GameWindowWidget widget(t.game, pictures);
    widget.show();
    const int speed = t.game.CardSpeed;
    QTest::keyClick(&widget, Qt::Key_Right);
    QTest::keyClick(&widget, Qt::Key_Right);
    QTest::keyClick(&widget, Qt::Key_Left);
    QCOMPARE(t.game.CardSpeed, speed + 1);
}

}  // namespace matgo

MATGO_QT_TEST(input_router, matgo::InputRouterTest)
#include "input_router_test.moc"
