// The picture cache and the Qt canvas: how names resolve to pictures, what a missing or broken
// picture does, and the canvas operations the game draws with.
#include <QtTest>

#include "platform/qt/picture_cache.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_canvas_factory.h"
#include "qt_test_object.h"
#include "test_pictures.h"

namespace matgo {
namespace {

QColor at(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

// True when every pixel has zero alpha; an image with no pixels counts as empty.
bool isEmpty(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

class PictureCanvasTest : public QObject {
    Q_OBJECT

  private slots:
    void namesResolveToFilesAndListCells();
    void anOverlayLetsTheFaceShowThroughTheMark();
    void missingAndBrokenPicturesDrawNothing();
    void drawingKeysOutTheTransparentColourAndStretches();
    void textAndBoxesPaintInTheirColoursAndClearEmptiesTheLayer();
    void onADenseScreenTextIsDrawnAtTheScreensOwnPixels();
    void refreshTellsTheListener();

  private:
    // QtTest runs every slot on one object, so all tests share this one folder of pictures.
    test::TestPictures files_;
};

void PictureCanvasTest::namesResolveToFilesAndListCells() {
    PictureCache cache(files_.folder());
    const QImage& bare = cache.picture("plain.png");
    QCOMPARE(bare.size(), QSize(10, 10));
    QCOMPARE(at(bare, 5, 5), test::kPlainGreen);
    const QImage& byPath = cache.picture(files_.path("plain.png").toStdString());
    QCOMPARE(byPath.size(), QSize(10, 10));

    // A "name#n" picture is cell n of a list picture, 36 by 55 here, with the list's magenta made
    // transparent.
    const QImage& face = cache.picture("임리_화투#12");
    QCOMPARE(face.size(), QSize(36, 55));
    QCOMPARE(at(face, 10, 10), test::kFaceRed);
    QCOMPARE(qAlpha(face.pixel(0, 0)), 0);  // the list's magenta is left out
    QCOMPARE(at(cache.picture("임리_화투#13"), 10, 10), QColor(128, 128, 128));
    // A cell number past the list's end, or an unknown list, yields a null image rather than
    // failing.
    QVERIFY(cache.picture("임리_화투#61").isNull());  // outside the list
    QVERIFY(cache.picture("없는목록#1").isNull());
}

void PictureCanvasTest::anOverlayLetsTheFaceShowThroughTheMark() {
    PictureCache cache(files_.folder());
    // "#12+58" lays cell 58 over cell 12: the mark's blue shows at the centre, the face's red
    // wherever the mark is transparent, and the keyed corner stays transparent.
    const QImage& marked = cache.picture("임리_화투#12+58");
    QCOMPARE(marked.size(), QSize(36, 55));
    QCOMPARE(at(marked, 17, 26), test::kMarkBlue);
    QCOMPARE(at(marked, 5, 40), test::kFaceRed);
    QCOMPARE(qAlpha(marked.pixel(0, 0)), 0);
}

void PictureCanvasTest::missingAndBrokenPicturesDrawNothing() {
    PictureCache cache(files_.folder());
    QVERIFY(cache.picture("nothing_here.gif").isNull());
    QVERIFY(cache.picture("broken.gif").isNull());
    // stretched and keyed also give null for such files. Drawing them below, or drawing an empty
    // name, is expected to leave every pixel of the layer untouched.
    QVERIFY(cache.stretched("broken.gif", {20, 20}).isNull());
    QVERIFY(cache.keyed("nothing_here.gif", kMagenta).isNull());

    QtCanvasFactory canvases(cache);
    auto canvas = canvases.makeCanvas("picture", 40, 40);
    canvas->drawPicture("broken.gif", {0, 0, 10, 10}, {0, 0, 10, 10});
    canvas->drawPicture("nothing_here.gif", {0, 0, 10, 10}, {0, 0, 20, 20}, kMagenta);
    canvas->drawPicture("", {0, 0, 10, 10}, {0, 0, 10, 10});
    QVERIFY(isEmpty(static_cast<QtCanvas&>(*canvas).image()));
}

void PictureCanvasTest::drawingKeysOutTheTransparentColourAndStretches() {
    PictureCache cache(files_.folder());
    QtCanvasFactory canvases(cache);
    auto made = canvases.makeCanvas("picture", 40, 40);
    auto& canvas = static_cast<QtCanvas&>(*made);

    // kWhite as the key colour leaves out plain.png's white pixel at (0, 0).
    canvas.drawPicture("plain.png", {0, 0, 10, 10}, {0, 0, 10, 10}, kWhite);
    QCOMPARE(qAlpha(canvas.image().pixel(0, 0)), 0);  // the white pixel is left out
    QCOMPARE(at(canvas.image(), 1, 1), test::kPlainGreen);

    // Rectangles are x, y, width, height: the 10 by 10 source fills 10..29 each way, so (28, 28)
    // is green and (31, 31) stays transparent.
    made->drawPicture("plain.png", {0, 0, 10, 10}, {10, 10, 20, 20});
    QCOMPARE(at(canvas.image(), 28, 28), test::kPlainGreen);
    QCOMPARE(qAlpha(canvas.image().pixel(31, 31)), 0);

    // Part of a picture: only the source rectangle is copied.
    canvas.clear();
    // Source {5, 5, 4, 4} copies only four by four pixels to the top-left, so (4, 4) is untouched.
    made->drawPicture("임리_화투#12", {5, 5, 4, 4}, {0, 0, 4, 4});
    QCOMPARE(at(canvas.image(), 0, 0), test::kFaceRed);
    QCOMPARE(qAlpha(canvas.image().pixel(4, 4)), 0);

    const QImage& twice = cache.stretched("plain.png", {20, 20});
    QCOMPARE(twice.size(), QSize(20, 20));
    // Comparing addresses shows the stretched picture is cached per size and handed back by
    // reference.
    QCOMPARE(&cache.stretched("plain.png", {20, 20}), &twice);  // kept, not made again
}

void PictureCanvasTest::textAndBoxesPaintInTheirColoursAndClearEmptiesTheLayer() {
    PictureCache cache(files_.folder());
    QtCanvasFactory canvases(cache);
    auto made = canvases.makeCanvas("picture", 120, 40);
    auto& canvas = static_cast<QtCanvas&>(*made);

    // Colours are 0xBBGGRR: 0x0000FF paints red, and 0xFFFF below is red plus green, which is
    // yellow.
    canvas.drawBox({2, 2, 6, 6}, 0x0000FF, true);
    QCOMPARE(at(canvas.image(), 4, 4), QColor(255, 0, 0));
    // false draws only the outline: the corners (20, 2) and (25, 7) are painted, but the inside
    // (22, 4) is not.
    canvas.drawBox({20, 2, 6, 6}, 0x00FF00, false);
    QCOMPARE(at(canvas.image(), 20, 2), QColor(0, 255, 0));
    QCOMPARE(at(canvas.image(), 25, 7), QColor(0, 255, 0));
    QCOMPARE(qAlpha(canvas.image().pixel(22, 4)), 0);

    canvas.clear();
    QVERIFY(isEmpty(canvas.image()));
    canvas.drawText("벨모라 100", {2, 2}, {0xFFFF, true, 12});
    int yellow = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 120; ++x) {
            yellow += at(canvas.image(), x, y) == QColor(255, 255, 0) ? 1 : 0;
        }
    }
    // More than twenty exactly yellow pixels is a loose check that the glyphs were painted in the
    // given colour.
    QVERIFY(yellow > 20);
}

// At twice the pixels (QT_SCALE_FACTOR=2) the layer has twice the pixels each way: pictures
// cover their doubled place, and text is drawn with the small pixels, not doubled from big ones.
void PictureCanvasTest::onADenseScreenTextIsDrawnAtTheScreensOwnPixels() {
    PictureCache cache(files_.folder());
    // The factory is given a scale of 2.0, for a screen of twice the pixels.
    QtCanvasFactory canvases(cache, 2.0);
    auto made = canvases.makeCanvas("picture", 120, 40);
    const auto& canvas = static_cast<QtCanvas&>(*made);
    // The canvas keeps its logical size while its image has twice the pixels each way.
    QCOMPARE(canvas.size(), QSize(120, 40));
    QCOMPARE(canvas.image().size(), QSize(240, 80));

    made->drawPicture("plain.png", {0, 0, 10, 10}, {0, 0, 10, 10});
    // The 10 by 10 picture covers image pixels 0..19, so (19, 19) is green and (21, 21) is
    // transparent.
    QCOMPARE(at(canvas.image(), 19, 19), test::kPlainGreen);
    QCOMPARE(qAlpha(canvas.image().pixel(21, 21)), 0);

    made->clear();
    made->drawText("벨모라 100", {2, 2}, {0xFFFF, true, 12});
    int unevenBlocks = 0;
    const QImage& image = canvas.image();
    // Text scaled up from big pixels would make every 2 by 2 block one colour. Counting the blocks
    // that differ shows the edges were drawn at the small pixels.
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb corner = image.pixel(x, y);
            if (image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner ||
                image.pixel(x + 1, y + 1) != corner) {
                ++unevenBlocks;
            }
        }
    }
    QVERIFY(unevenBlocks > 20);
}

void PictureCanvasTest::refreshTellsTheListener() {
    PictureCache cache(files_.folder());
    QtCanvasFactory canvases(cache);
    auto early = canvases.makeCanvas("early", 4, 4);
    int refreshed = 0;
    // The listener is set after the first canvas is made, yet both refreshes reach it.
    canvases.setRefreshListener([&] { ++refreshed; });
    auto late = canvases.makeCanvas("late", 4, 4);
    early->refresh();
    late->refresh();
    QCOMPARE(refreshed, 2);
}

}  // namespace matgo

MATGO_QT_TEST(picture_canvas, matgo::PictureCanvasTest)
#include "picture_canvas_test.moc"
