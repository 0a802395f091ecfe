/*
 * Shows the game window and keeps the screen in step with the game's data. The widget owns the
 * scene, the painter, the input router, the last snapshot, the chat view and the web panel views.
 * syncFromGame is the one place where the screen catches up: it diffs snapshots to repaint,
 * refreshes the chat and the panels, then applies visibility, the minimised state and the
 * position. Changes made from outside (minimising, the first show, closing) are written back into
 * the game window, so following them does not undo them.
 */
#include "platform/qt/game_window_widget.h"

#include <QAbstractEventDispatcher>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <utility>

#include "engine/game.h"
#include "platform/qt/chat_view.h"
#include "platform/qt/web_panel_view.h"
#include "shell/board_buttons.h"

namespace matgo {

// Members initialise in declaration order, so scene_ exists before painter_ and router_ take
// references to it. shown_ starts as the controls at construction, so the first sync repaints only
// what changed after that. chat_ is a Qt child and is deleted with the widget.
GameWindowWidget::GameWindowWidget(Game& game, PictureCache& pictures, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      game_(game),
      scene_(game.window, pictures),
      painter_(scene_, pictures),
      router_(game, scene_, [this] { syncFromGame(); }),
      shown_(SceneSnapshot::take(scene_)),
      chat_(new ChatView(this)) {
    setObjectName(QStringLiteral("gameWindow"));
    setWindowTitle(QString::fromStdString(game.Program.Title));
    setFixedSize(kBoardWidth, kBoardHeight);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills every pixel it is given, first black and then the scene, so Qt need not
    // clear the area first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    chat_->setGeometry(kChatBoxPlace);
    // The chat shows the box's contents before the first sync.
    chat_->follow(game.window.채팅출력창);
    // Every pass of the event loop may have run a game timer or ended a wait step.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        // Syncs both before the loop sleeps and after it wakes, so the changes of each pass are on
        // screen before waiting for events.
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                &GameWindowWidget::syncFromGame);
        connect(dispatcher, &QAbstractEventDispatcher::awake, this,
                &GameWindowWidget::syncFromGame);
    }
}

WebPanelView* GameWindowWidget::addWebPanel(WebPanel& panel,
                                            std::vector<const PictureControl*> boxes,
                                            const QString& objectName) {
    // Every panel shares this widget's network manager and the game's HTTP time-out. The view is a
    // Qt child, so webPanels_ holds pointers it does not delete.
    auto* view =
        new WebPanelView(panel, std::move(boxes), network_, game_.Online.HttpTimeout, this);
    view->setObjectName(objectName);
    webPanels_.push_back(view);
    // Drawn at once rather than at the next sync.
    view->follow();
    return view;
}

void GameWindowWidget::syncFromGame() {
    // syncing_ stops a sync that something inside a sync sets off from running nested. The
    // rollback restores false on every return.
    if (syncing_) {
        return;
    }
    const QScopedValueRollback<bool> syncing(syncing_, true);
    const GameWindow& window = game_.window;
    // The client hears of the unloading from the game's window host; the window only goes.
    if (!window.Loaded) {
        if (isVisible()) {
            hide();
        }
        return;
    }
    SceneSnapshot now = SceneSnapshot::take(scene_);
    // Only the areas that differ are scheduled for repaint; the new snapshot replaces the old even
    // when nothing differs.
    const QRegion changed = shown_.changesTo(now);
    if (!changed.isEmpty()) {
        update(changed);
    }
    shown_ = std::move(now);
    chat_->follow(window.채팅출력창);
    for (WebPanelView* view : webPanels_) {
        view->follow();
    }
    followWindowState();
    followPosition();
}

void GameWindowWidget::followWindowState() {
    const GameWindow& window = game_.window;
    // The game's Visible flag is not applied before showEvent has placed the window.
    if (window.Visible != isVisible() && placed_) {
        setVisible(window.Visible);
    }
    // appliedState_ holds the last state applied or reported, so an unchanged state does nothing
    // and a state changeEvent reported is not applied back.
    if (window.State == appliedState_) {
        return;
    }
    appliedState_ = window.State;
    switch (window.State) {
        case WindowState::Minimised:
            showMinimized();
            break;
        case WindowState::Maximised:
        // The window has a fixed size, so a maximised state is shown as normal.
        case WindowState::Normal:
            showNormal();
            break;
    }
}

void GameWindowWidget::followPosition() {
    const GameWindow& window = game_.window;
    // Nothing moves before the first show records the position; after that, moves happen only when
    // the game's twips change. The division by kTwipsPerPixel truncates.
    if (!placed_ ||
        (window.LeftTwips == appliedLeftTwips_ && window.TopTwips == appliedTopTwips_)) {
        return;
    }
    appliedLeftTwips_ = window.LeftTwips;
    appliedTopTwips_ = window.TopTwips;
    move(window.LeftTwips / kTwipsPerPixel, window.TopTwips / kTwipsPerPixel);
}

void GameWindowWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Black under everything, so any area no control covers shows black.
    painter.fillRect(event->rect(), Qt::black);
    painter_.paint(painter, event->rect());
}

void GameWindowWidget::mousePressEvent(QMouseEvent* event) {
    router_.press(event->position().toPoint(), event->button());
}

void GameWindowWidget::mouseMoveEvent(QMouseEvent* event) {
    router_.move(event->position().toPoint(), event->buttons());
}

void GameWindowWidget::mouseReleaseEvent(QMouseEvent* event) {
    router_.release(event->position().toPoint(), event->button());
}

void GameWindowWidget::keyPressEvent(QKeyEvent* event) {
    // Keys the game does not take get the default handling.
    if (!router_.key(event->key())) {
        QWidget::keyPressEvent(event);
    }
}

// The window system minimised or restored the window: the game learns of it.
void GameWindowWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) {
        return;
    }
    const WindowState now = isMinimized() ? WindowState::Minimised : WindowState::Normal;
    // appliedState_ is updated along with the game, so the next followWindowState sees no change
    // to apply.
    if (now != appliedState_) {
        appliedState_ = now;
        game_.window.State = now;
    }
}

// The game's own idea of where the window is starts from where it first appears; from then on
// the game moves it (dragging by the board, the earthquake).
void GameWindowWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (placed_) {
        return;
    }
    placed_ = true;
    // The spot where the window appeared becomes both the applied and the game's position, so
    // followPosition starts with nothing to move.
    appliedLeftTwips_ = x() * kTwipsPerPixel;
    appliedTopTwips_ = y() * kTwipsPerPixel;
    game_.window.LeftTwips = appliedLeftTwips_;
    game_.window.TopTwips = appliedTopTwips_;
}

// Closing from outside (the window system) asks the game's exit question, as the exit button
// does; the window goes once the game unloads it.
void GameWindowWidget::closeEvent(QCloseEvent* event) {
    // After the game unloaded the window, a close goes through.
    if (!game_.window.Loaded) {
        event->accept();
        return;
    }
    // The close is refused, and the exit question runs from the queue once this event has
    // returned; the sync after it hides the window if the game unloaded it.
    event->ignore();
    QMetaObject::invokeMethod(
        this,
        [this] {
            Board_ConfirmExit(game_);
            syncFromGame();
        },
        Qt::QueuedConnection);
}

}  // namespace matgo
