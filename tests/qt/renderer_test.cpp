// The game window paints the game's controls, and nothing else: pictures in stacking order,
// hidden controls left out, a canvas layer over its control's picture, and only the area that
// changed marked for repainting.
#include <QtTest>

#include "engine/game.h"
#include "platform/headless/headless_platform.h"
#include "platform/qt/game_window_widget.h"
#include "platform/qt/picture_cache.h"
#include "platform/qt/qt_canvas_factory.h"
#include "platform/qt/scene_snapshot.h"
#include "platform/qt/web_panel_view.h"
#include "qt_test_object.h"
#include "test_pictures.h"
#include "windows/web_panels.h"

namespace matgo {

namespace {

// A game whose controls draw on Qt canvases, on virtual time.
struct QtGame {
    explicit QtGame(const QString& folder)
        : pictures(folder),
          canvases(pictures),
          game(Platform{hp.loop, hp.clock, hp.dialogs, hp.settings, hp.files, canvases, hp.shell,
                        hp.http, hp.audio, hp.screen}) {
        game.window.픽쳐_게임판.Picture = "felt.png";
    }
    PictureControl& card(int n) { return game.window.카드[static_cast<std::size_t>(n)]; }

    HeadlessPlatform hp;
    PictureCache pictures;
    QtCanvasFactory canvases;
    Game game;
};

QColor pixel(QWidget& widget, int x, int y) {
    return widget.grab().toImage().pixelColor(x, y);
}

}  // namespace

class RendererTest : public QObject {
    Q_OBJECT

  private slots:
    void controlsPaintInStackingOrderAndHiddenOnesNot();
    void theBoardCanvasLiesOverTheBoardPicture();
    void onlyTheChangedAreaIsRepainted();
    void aWebPanelSitsInsideItsBoxes();

  private:
    test::TestPictures files_;
};

void RendererTest::controlsPaintInStackingOrderAndHiddenOnesNot() {
    QtGame t(files_.folder());
    GameWindowWidget widget(t.game, t.pictures);
    t.card(0).move(100, 100);
    t.card(0).Picture = "임리_화투#12";  // red
    t.card(0).Visible = true;
    t.card(1).move(110, 100);
    t.card(1).Picture = "임리_화투#13";  // grey
    t.card(1).Visible = true;
    t.game.window.zOrder.bringToFront(t.card(1));
    QCOMPARE(pixel(widget, 105, 120), test::kFaceRed);
    QCOMPARE(pixel(widget, 120, 120), QColor(128, 128, 128));

    t.game.window.zOrder.bringToFront(t.card(0));
    QCOMPARE(pixel(widget, 120, 120), test::kFaceRed);

    t.card(0).Visible = false;
    QCOMPARE(pixel(widget, 105, 120), test::kFelt);
    QCOMPARE(pixel(widget, 120, 120), QColor(128, 128, 128));

    // The list's transparent corner lets the board show through.
    t.card(0).Visible = true;
    QCOMPARE(pixel(widget, 100, 100), test::kFelt);
}

void RendererTest::theBoardCanvasLiesOverTheBoardPicture() {
    QtGame t(files_.folder());
    GameWindowWidget widget(t.game, t.pictures);
    Canvas& board = *t.game.window.픽쳐_게임판.canvas;
    board.drawBox({50, 50, 20, 20}, 0xFF0000, true);  // blue
    board.refresh();
    QCOMPARE(pixel(widget, 60, 60), QColor(0, 0, 255));
    board.clear();
    QCOMPARE(pixel(widget, 60, 60), test::kFelt);

    // A panel shows only while visible, its picture under its own layer.
    PictureControl& panel = t.game.window.picGostop;
    panel.Picture = "felt.png";
    panel.canvas->drawBox({0, 0, 10, 10}, 0xFFFF, true);
    QCOMPARE(pixel(widget, panel.Left + 5, panel.Top + 5), test::kFelt);
    panel.Visible = true;
    QCOMPARE(pixel(widget, panel.Left + 5, panel.Top + 5), QColor(255, 255, 0));
    QCOMPARE(pixel(widget, panel.Left + 15, panel.Top + 5), test::kFelt);
}

void RendererTest::onlyTheChangedAreaIsRepainted() {
    QtGame t(files_.folder());
    GameWindowScene scene(t.game.window, t.pictures);
    t.card(3).move(100, 100);
    t.card(3).Visible = true;
    const SceneSnapshot before = SceneSnapshot::take(scene);
    QVERIFY(before.changesTo(SceneSnapshot::take(scene)).isEmpty());

    t.card(3).move(300, 200);
    const QRegion moved = before.changesTo(SceneSnapshot::take(scene));
    QVERIFY(moved.contains(QPoint(110, 110)));
    QVERIFY(moved.contains(QPoint(310, 210)));
    QVERIFY(!moved.contains(QPoint(500, 500)));

    const SceneSnapshot drawn = SceneSnapshot::take(scene);
    t.game.window.픽쳐_게임판.canvas->drawBox({0, 0, 4, 4}, 0, true);
    QVERIFY(drawn.changesTo(SceneSnapshot::take(scene)).contains(QPoint(500, 500)));
}

// The result page lies in its box, whose place is relative to the result picture: it moves with
// the picture, is cut off at its box and is shown only while both are.
void RendererTest::aWebPanelSitsInsideItsBoxes() {
    QtGame t(files_.folder());
    GameWindowWidget widget(t.game, t.pictures);
    GameWindow& window = t.game.window;
    frmGame_LoadPanels(t.game);
    WebPanelView* view =
        widget.addWebPanel(window.webWeb, {&window.picResult, &window.picWeB}, "result");
    window.picResult.move(100, 150, 500, 300);
    window.picWeB.move(306, 2, 198, 204);
    QCOMPARE(view->place(), QRect(406, 152, 198, 204));
    window.picResult.move(50, 60, 500, 300);
    QCOMPARE(view->place(), QRect(356, 62, 198, 204));

    window.picResult.Visible = false;
    window.picWeB.Visible = true;
    QVERIFY(!view->boxesVisible());
    window.picResult.Visible = true;
    QVERIFY(view->boxesVisible());
}

}  // namespace matgo

MATGO_QT_TEST(renderer, matgo::RendererTest)
#include "renderer_test.moc"
