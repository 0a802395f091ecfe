// The game window on the screen: a borderless 1000 x 600 window that paints the game window's
// controls from the game's data, hands the user's mouse and keys to the game's handlers, and
// follows what the game does to the window itself (its position, the minimised state, closing).
//
// No frame timer: the window compares what it shows with the game's controls whenever the game
// may have changed them (a canvas refresh, after every handler it calls, and on every pass of the
// event loop, where the game's timers and waits run) and repaints only the areas that differ.
#pragma once

#include <QNetworkAccessManager>
#include <QRect>
#include <QWidget>
#include <memory>
#include <vector>

#include "engine/game_window.h"
#include "platform/qt/game_input_router.h"
#include "platform/qt/game_window_scene.h"
#include "platform/qt/scene_painter.h"
#include "platform/qt/scene_snapshot.h"

namespace matgo {

struct Game;
struct WebPanel;
class ChatView;
class PictureCache;
class WebPanelView;

// Where the chat window lies on the board: on the felt's right, above the chat-stop button.
inline constexpr QRect kChatBoxPlace{588, 290, 210, 158};

class GameWindowWidget : public QWidget {
    Q_OBJECT

  public:
    GameWindowWidget(Game& game, PictureCache& pictures, QWidget* parent = nullptr);

    // Shows a web panel of the game window over the board, placed inside its picture boxes
    // (outermost first); the panel and the boxes must outlive the window.
    WebPanelView* addWebPanel(WebPanel& panel, std::vector<const PictureControl*> boxes,
                              const QString& objectName);
    // Brings the screen up to the game's controls; cheap when nothing changed.
    void syncFromGame();
    const GameWindowScene& scene() const { return scene_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void followWindowState();
    void followPosition();

    Game& game_;
    GameWindowScene scene_;
    ScenePainter painter_;
    GameInputRouter router_;
    SceneSnapshot shown_;
    ChatView* chat_;
    QNetworkAccessManager network_;
    std::vector<WebPanelView*> webPanels_;
    WindowState appliedState_ = WindowState::Normal;
    int appliedLeftTwips_ = 0;
    int appliedTopTwips_ = 0;
    bool placed_ = false;
    bool syncing_ = false;
};

}  // namespace matgo
