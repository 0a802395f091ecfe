// Where the game window and the news window go: the kept place of the game window, brought back
// on the screen when the screens changed, and the news window beside the game window or, where
// the screen has no room beside it, over the play area clear of the board's right-hand column.
#include <QtTest>

#include "platform/qt/window_placement.h"
#include "qt_test_object.h"

namespace matgo {

namespace {

constexpr QSize kGameWindow{1000, 600};
constexpr QSize kNewsWindow{504, 430};  // 500 x 400 in a frame with a title bar
// The board's right-hand column begins at x 588, its start and item buttons at y 366.
constexpr QPoint kPlayCorner{588, 366};
const QRect kLaptop{0, 0, 1280, 800};
const QRect kDesktop{0, 0, 1920, 1080};

}  // namespace

class WindowPlacementTest : public QObject {
    Q_OBJECT

  private slots:
    void gameWindowKeepsItsPlaceOnTheScreen_data() {
        QTest::addColumn<std::optional<QPoint>>("kept");
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QPoint>("place");
        const QList<QRect> laptop{kLaptop};
        const QList<QRect> two{kLaptop, QRect(1280, 0, 1920, 1080)};
        QTest::newRow("nothing kept: the middle")
            << std::optional<QPoint>() << laptop << QPoint(140, 100);
        QTest::newRow("kept place") << std::optional(QPoint(40, 70)) << laptop << QPoint(40, 70);
        QTest::newRow("partly off the right and the top")
            << std::optional(QPoint(700, -50)) << laptop << QPoint(280, 0);
        QTest::newRow("on no screen any more")
            << std::optional(QPoint(5000, 3000)) << laptop << QPoint(140, 100);
        QTest::newRow("on the second screen")
            << std::optional(QPoint(1500, 300)) << two << QPoint(1500, 300);
        QTest::newRow("across two screens, mostly the second")
            << std::optional(QPoint(1000, 100)) << two << QPoint(1280, 100);
        QTest::newRow("second screen gone")
            << std::optional(QPoint(1500, 300)) << laptop << QPoint(140, 100);
        QTest::newRow("screen smaller than the window")
            << std::optional(QPoint(-30, -30)) << QList<QRect>{QRect(0, 0, 800, 600)}
            << QPoint(0, 0);
    }

    void gameWindowKeepsItsPlaceOnTheScreen() {
        QFETCH(std::optional<QPoint>, kept);
        QFETCH(QList<QRect>, screens);
        QFETCH(QPoint, place);
        QCOMPARE(GameWindow_Place(kept, kGameWindow, screens, screens.first()), place);
    }

    void keptPlaceIsReadOnlyFromItsOwnForm() {
        QCOMPARE(WindowPlace_Read(WindowPlace_Text(QPoint(-12, 345))), QPoint(-12, 345));
        QCOMPARE(WindowPlace_Text(QPoint(40, 70)), std::string("40,70"));
        for (const char* text :
             {"", "40", "40,", ",70", "40,70,1", "a,b", "40 ,70", "1e3,2", "99999999999,1"}) {
            QVERIFY2(!WindowPlace_Read(text), text);
        }
    }

    void newsWindowGoesBesideTheGameWindowOrOverThePlayArea_data() {
        QTest::addColumn<QRect>("game");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("place");
        QTest::newRow("room on the right")
            << QRect(QPoint(100, 200), kGameWindow) << kDesktop << QPoint(1100, 200);
        QTest::newRow("room on the left only")
            << QRect(QPoint(900, 50), kGameWindow) << kDesktop << QPoint(396, 50);
        // 1280 x 800 with the game window in the middle: no room on either side. The news
        // window ends above the start and item buttons and reaches up over the screen's edge
        // above the game window.
        QTest::newRow("no room beside")
            << QRect(QPoint(140, 100), kGameWindow) << kLaptop
            << QPoint(140 + (kPlayCorner.x() - 504) / 2, 100 + kPlayCorner.y() - 430);
    }

    void newsWindowGoesBesideTheGameWindowOrOverThePlayArea() {
        QFETCH(QRect, game);
        QFETCH(QRect, screen);
        QFETCH(QPoint, place);
        const QPoint at = TodayWindow_Place(game, kNewsWindow, screen, kPlayCorner);
        QCOMPARE(at, place);
        const QRect news(at, kNewsWindow);
        QVERIFY(screen.contains(news));
        QVERIFY(!news.intersects(columnOf(game)));
        QVERIFY(!news.intersects(buttonsOf(game)));
    }

    // With no room above the game window the news window stays on the screen, over the top of
    // the buttons; still clear of the column.
    void newsWindowStaysOnTheScreen() {
        const QRect game(QPoint(1960, 0), kGameWindow);
        const QRect screen(1920, 0, 1280, 800);
        const QPoint at = TodayWindow_Place(game, kNewsWindow, screen, kPlayCorner);
        QCOMPARE(at, QPoint(1960 + (kPlayCorner.x() - 504) / 2, 0));
        QVERIFY(!QRect(at, kNewsWindow).intersects(columnOf(game)));

        // Dragged partly off the screen, the game window cannot have it both over its play area
        // and whole on the screen: the screen comes first.
        const QPoint off = TodayWindow_Place(QRect(QPoint(-100, 300), kGameWindow), kNewsWindow,
                                             kLaptop, kPlayCorner);
        QVERIFY(kLaptop.contains(QRect(off, kNewsWindow)));
    }

  private:
    static QRect columnOf(QRect game) {
        return {game.left() + kPlayCorner.x(), game.top(), game.width() - kPlayCorner.x(),
                game.height()};
    }
    // The start and item buttons, 229..570 across from y 366.
    static QRect buttonsOf(QRect game) {
        return {game.left() + 229, game.top() + kPlayCorner.y(), 570 - 229, 56};
    }
};

}  // namespace matgo

MATGO_QT_TEST(window_placement, matgo::WindowPlacementTest)
#include "window_placement_test.moc"
