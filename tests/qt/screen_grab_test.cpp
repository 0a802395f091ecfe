// The Qt board grab: a small board painted in known colours, with a panel on it, grabs to exactly
// those pixels.
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <memory>

#include "platform/qt/qt_screen_grab.h"
#include "qt_test_object.h"

namespace {

// Three distinct colours, so each grabbed pixel shows which region it came from.
const QColor kLeft(200, 30, 10);
const QColor kRight(20, 40, 220);
const QColor kPanel(10, 180, 60);

// Left half one colour, right half another; a panel child in a third colour at (10, 10, 20, 20).
class PaintedBoard final : public QWidget {
  public:
    // A 60×40 board whose panel child fills (10,10)–(29,29) with kPanel by auto-filled background,
    // so a grab must include child widgets.
    PaintedBoard() {
        resize(60, 40);
        auto* panel = new QWidget(this);
        panel->setGeometry(10, 10, 20, 20);
        panel->setAutoFillBackground(true);
        QPalette colours = panel->palette();
        colours.setColor(QPalette::Window, kPanel);
        panel->setPalette(colours);
    }

  protected:
    // Columns 0–29 are kLeft and 30–59 kRight, both the full 40 rows.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(0, 0, 30, 40, kLeft);
        painter.fillRect(30, 0, 30, 40, kRight);
    }
};

// Reads the pixel's three bytes as red, green and blue.
QColor at(const matgo::RgbImage& image, int x, int y) {
    const std::uint8_t* rgb = image.pixel(x, y);
    return QColor(rgb[0], rgb[1], rgb[2]);
}

}  // namespace

class ScreenGrabTest : public QObject {
    Q_OBJECT

  private slots:
    void grabsTheBoardWithItsPanels() {
        PaintedBoard board;
        matgo::QtScreenGrab grab;
        grab.setBoard(&board);

        const std::optional<matgo::RgbImage> whole = grab.grabBoard({0, 0, 60, 40});
        QVERIFY(whole.has_value());
        QCOMPARE(whole->width, 60);
        QCOMPARE(whole->height, 40);
        // 60×40 pixels at three bytes each is 7200 bytes, with no row padding.
        QCOMPARE(whole->pixels.size(), std::size_t{60 * 40 * 3});
        QCOMPARE(at(*whole, 0, 0), kLeft);
        QCOMPARE(at(*whole, 29, 39), kLeft);
        QCOMPARE(at(*whole, 30, 0), kRight);
        QCOMPARE(at(*whole, 59, 39), kRight);
        QCOMPARE(at(*whole, 10, 10), kPanel);
        // (29,29) is the panel's last pixel (10+20-1), while (30,30) lies just outside it.
        QCOMPARE(at(*whole, 29, 29), kPanel);
        QCOMPARE(at(*whole, 30, 30), kRight);
    }

    void grabsAPartFromItsTopLeftCorner() {
        PaintedBoard board;
        matgo::QtScreenGrab grab;
        grab.setBoard(&board);

        // Pixel (x,y) of the part is board pixel (25+x, 5+y): (0,0) is (25,5) in kLeft, (5,0) is
        // (30,5) in kRight, (0,5) is (25,10) in the panel.
        const std::optional<matgo::RgbImage> part = grab.grabBoard({25, 5, 10, 6});
        QVERIFY(part.has_value());
        QCOMPARE(part->width, 10);
        QCOMPARE(part->height, 6);
        QCOMPARE(at(*part, 0, 0), kLeft);
        QCOMPARE(at(*part, 5, 0), kRight);
        QCOMPARE(at(*part, 0, 5), kPanel);
    }

    void anAreaBeyondTheBoardIsBlack() {
        PaintedBoard board;
        matgo::QtScreenGrab grab;
        grab.setBoard(&board);

        // The image keeps the requested 80×50 size; pixels past the board's 60×40 are black.
        const std::optional<matgo::RgbImage> wide = grab.grabBoard({0, 0, 80, 50});
        QVERIFY(wide.has_value());
        QCOMPARE(wide->width, 80);
        QCOMPARE(wide->height, 50);
        QCOMPARE(at(*wide, 59, 39), kRight);
        QCOMPARE(at(*wide, 60, 0), QColor(Qt::black));
        QCOMPARE(at(*wide, 0, 40), QColor(Qt::black));
    }

    void failsWithoutABoard() {
        matgo::QtScreenGrab grab;
        QVERIFY(!grab.grabBoard({0, 0, 10, 10}).has_value());

        auto board = std::make_unique<PaintedBoard>();
        grab.setBoard(board.get());
        QVERIFY(grab.grabBoard({0, 0, 10, 10}).has_value());
        // Once the board is destroyed, grabbing gives no image again, as before setBoard.
        board.reset();
        QVERIFY(!grab.grabBoard({0, 0, 10, 10}).has_value());
    }
};

MATGO_QT_TEST(screen_grab, ScreenGrabTest)
#include "screen_grab_test.moc"
