// Where the game window and the news window go: the kept place of the game window, brought back
// on the screen when the screens changed, and the news window beside the game window or, where
// the screen has no room beside it, over the board's right-hand columns below the menu buttons.
#include <QtTest>

#include "platform/qt/window_placement.h"
#include "qt_test_object.h"

namespace matgo {

namespace {

constexpr QSize kGameWindow{1000, 600};
constexpr QSize kNewsWindow{504, 430};  // 500 x 400 in a frame with a title bar
// The board's right-hand columns below the menu buttons and the replay bar, above the chat's stop
// button; and what holds the game's controls: the play area on the left and the row of the menu
// buttons and the replay bar along the top.
constexpr QRect kFreePart{588, 28, 412, 423};
constexpr QRect kPlayArea{0, 0, 588, 600};
constexpr QRect kTopRow{0, 0, 1000, 28};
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

    void newsWindowGoesBesideTheGameWindowOrOverItsFreePart_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("game");
        QTest::addColumn<QPoint>("place");
        QTest::newRow("1920 x 1080: room on the right")
            << kDesktop << QPoint(100, 200) << QPoint(1100, 200);
        QTest::newRow("1920 x 1080: room on the left only")
            << kDesktop << QPoint(900, 50) << QPoint(396, 50);
        // No room beside: over the right-hand columns at the screen's right edge, just below
        // the top row.
        QTest::newRow("1280 x 800, centred") << kLaptop << QPoint(140, 100) << QPoint(776, 128);
        QTest::newRow("1366 x 768, centred")
            << QRect(0, 0, 1366, 768) << QPoint(183, 84) << QPoint(862, 112);
        QTest::newRow("1440 x 900, centred")
            << QRect(0, 0, 1440, 900) << QPoint(220, 150) << QPoint(936, 178);
        QTest::newRow("1280 x 800 under a top panel")
            << QRect(0, 27, 1280, 773) << QPoint(140, 113) << QPoint(776, 141);
        QTest::newRow("1280 x 800, the game window at the top")
            << kLaptop << QPoint(140, 0) << QPoint(776, 28);
        QTest::newRow("1280 x 800, dragged partly off on the left")
            << kLaptop << QPoint(-100, 300) << QPoint(776, 328);
        QTest::newRow("second screen of 1280 x 800")
            << QRect(1920, 0, 1280, 800) << QPoint(1960, 0) << QPoint(2696, 28);
    }

    void newsWindowGoesBesideTheGameWindowOrOverItsFreePart() {
        QFETCH(QRect, screen);
        QFETCH(QPoint, game);
        QFETCH(QPoint, place);
        const QRect window(game, kGameWindow);
        const QPoint at =
            TodayWindow_Place(window, kNewsWindow, screen, kFreePart.translated(game));
        QCOMPARE(at, place);
        const QRect news(at, kNewsWindow);
        QVERIFY(screen.contains(news));
        QVERIFY(!news.intersects(kPlayArea.translated(game)));
        QVERIFY(!news.intersects(kTopRow.translated(game)));
    }

    // A screen narrower than the game window and the column together: the news window runs
    // over the play area's right edge, yet stays on the screen and off the menu buttons.
    void newsWindowOnANarrowScreenStaysOnItAndOffTheMenuButtons() {
        const QRect screen(0, 0, 1024, 768);
        const QPoint game(12, 84);
        const QPoint at = TodayWindow_Place(QRect(game, kGameWindow), kNewsWindow, screen,
                                            kFreePart.translated(game));
        QCOMPARE(at, QPoint(520, 112));
        QVERIFY(screen.contains(QRect(at, kNewsWindow)));
        QVERIFY(!QRect(at, kNewsWindow).intersects(kTopRow.translated(game)));
    }
};

}  // namespace matgo

MATGO_QT_TEST(window_placement, matgo::WindowPlacementTest)
#include "window_placement_test.moc"
