/*
 * Turns the game window's mouse and key events into calls to the game's handlers. press asks the
 * scene for the frontmost control under the pointer, records it in captured_ and dispatches
 * through pressOn. move goes to the captured control, or to the one under the pointer when none is
 * held. release delivers to the captured control through releaseOn and ends the capture. Handlers
 * get coordinates relative to the control's Left and Top, and changed_ runs after each path that
 * reached one.
 */
#include "platform/qt/game_input_router.h"

#include <utility>

#include "engine/game.h"
#include "opponent/panel_answers.h"
#include "opponent/player_input.h"
#include "opponent/result_panel.h"
#include "platform/qt/mouse_buttons.h"

namespace matgo {

GameInputRouter::GameInputRouter(Game& game, const GameWindowScene& scene,
                                 std::function<void()> changed)
    : game_(game), scene_(scene), changed_(std::move(changed)) {}

// Window point minus the control's corner: (120, 80) over a control at (100, 50) gives (20, 30).
// It can be negative when a captured control gets a release outside itself.
QPoint GameInputRouter::localTo(const SceneControl& target, QPoint at) const {
    return at - QPoint(target.control->Left, target.control->Top);
}

void GameInputRouter::press(QPoint at, Qt::MouseButton button) {
    if (captured_) {
        return;  // a second button while one is held goes to the control that has the mouse
    }
    const SceneControl target = scene_.controlAt(at);
    // Recorded before the handler runs, so the release reaches this control whatever the handler
    // does to the scene.
    captured_ = target;
    pressOn(target, localTo(target, at), toGameButton(button));
    changed_();
}

void GameInputRouter::pressOn(const SceneControl& target, QPoint local, MouseButton button) {
    const int x = local.x();
    const int y = local.y();
    // Card and Placeholder handlers get the array index instead of coordinates. ResultBadge and
    // Inert take the press with no handler, but changed_ still runs.
    switch (target.role) {
        case ControlRole::Board:
            픽쳐_게임판_MouseDown(game_, button, x, y);
            break;
        case ControlRole::Card:
            카드_MouseDown(game_, target.index, button);
            break;
        case ControlRole::Placeholder:
            폭탄패_MouseDown(game_, target.index);
            break;
        case ControlRole::GoStopPanel:
            picGostop_MouseDown(game_, button, x, y);
            break;
        case ControlRole::SeptemberPanel:
            picGuja_MouseDown(game_, button, x, y);
            break;
        case ControlRole::ShakePanel:
            picWave_MouseDown(game_, button, x, y);
            break;
        case ControlRole::ChoicePanel:
            picSelect_MouseDown(game_, button, x, y);
            break;
        case ControlRole::ResultPanel:
            picResult_MouseDown(game_, button, x, y);
            break;
        case ControlRole::ResultBadge:
        case ControlRole::Inert:
            break;
    }
}

void GameInputRouter::move(QPoint at, Qt::MouseButtons held) {
    // With a control captured it gets every move, even off its area; otherwise the control under
    // the pointer does. Of the held buttons only the left one is passed on.
    const SceneControl target = captured_ ? *captured_ : scene_.controlAt(at);
    if (target.role == ControlRole::Board) {
        const QPoint local = localTo(target, at);
        픽쳐_게임판_MouseMove(game_, held.testFlag(Qt::LeftButton), local.x(), local.y());
    } else if (target.role == ControlRole::Card) {
        카드_MouseMove(game_, target.index);
    } else {
        // Other roles take no moves, and changed_ does not run.
        return;
    }
    changed_();
}

void GameInputRouter::release(QPoint at, Qt::MouseButton button) {
    // Any button's release ends the capture: with buttons A then B pressed, releasing B delivers
    // to the captured control and the later release of A is dropped here.
    if (!captured_) {
        return;
    }
    const SceneControl target = *captured_;
    // Cleared before the handler runs, so the router is ready for a fresh press whatever the
    // handler does.
    captured_.reset();
    releaseOn(target, at, localTo(target, at), button);
    changed_();
}

void GameInputRouter::releaseOn(const SceneControl& target, QPoint at, QPoint local,
                                Qt::MouseButton qtButton) {
    // Converted once for the handlers; the Qt button is kept for the left-click tests below.
    const MouseButton button = toGameButton(qtButton);
    switch (target.role) {
        case ControlRole::Board:
            픽쳐_게임판_MouseUp(game_, button, local.x(), local.y());
            break;
        case ControlRole::Card:
            카드_MouseUp(game_, target.index);
            break;
        case ControlRole::Placeholder:
            폭탄패_MouseUp(game_, target.index);
            // A click is a left press and release on the same control.
            if (qtButton == Qt::LeftButton && scene_.bounds(*target.control).contains(at)) {
                폭탄패_Click(game_, target.index);
            }
            break;
        case ControlRole::ChoicePanel:
            picSelect_MouseUp(game_, button, local.x(), local.y());
            break;
        case ControlRole::ResultBadge:
            // A badge counts as clicked only when the left button is released still inside its
            // rectangle.
            if (qtButton == Qt::LeftButton && scene_.bounds(*target.control).contains(at)) {
                imgResult_Click(game_, target.index);
            }
            break;
        // The go-stop, September, shake and result panels and inert controls take no release.
        default:
            break;
    }
}

bool GameInputRouter::key(int qtKey) {
    // Only the two arrow keys are taken; anything else returns false so the widget handles it.
    if (qtKey != Qt::Key_Left && qtKey != Qt::Key_Right) {
        return false;
    }
    Form_KeyDown(game_, qtKey == Qt::Key_Left ? kKeyLeft : kKeyRight);
    changed_();
    return true;
}

}  // namespace matgo
