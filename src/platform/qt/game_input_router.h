// Hands the user's mouse and keys on the game window to the game's own handlers, as the controls
// under the pointer would receive them: a press goes to the frontmost control under the pointer,
// which keeps the mouse until the button is released (so a drag of the board keeps going over
// the cards, and a card pressed is the card released). The handlers guard themselves: a click out
// of turn, during a slide or twice in one turn is theirs to ignore, and the router never acts on
// its own.
#pragma once

#include <QPoint>
#include <functional>
#include <optional>

#include "platform/qt/game_window_scene.h"

namespace matgo {

struct Game;
enum class MouseButton;

class GameInputRouter {
  public:
    // `changed` runs after every handler, so the window shows what it did.
    GameInputRouter(Game& game, const GameWindowScene& scene, std::function<void()> changed);

    void press(QPoint at, Qt::MouseButton button);
    void move(QPoint at, Qt::MouseButtons held);
    void release(QPoint at, Qt::MouseButton button);
    // True when the key is one the game takes (the arrow keys).
    bool key(int qtKey);

  private:
    void pressOn(const SceneControl& target, QPoint local, MouseButton button);
    void releaseOn(const SceneControl& target, QPoint at, QPoint local, Qt::MouseButton qtButton);
    QPoint localTo(const SceneControl& target, QPoint at) const;

    Game& game_;
    const GameWindowScene& scene_;
    std::function<void()> changed_;
    std::optional<SceneControl> captured_;
};

}  // namespace matgo
