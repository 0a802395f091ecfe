// The game window's picture controls as the renderer and the input router see them: each with
// the part it plays in the input, in the order they are painted (stacking order, the board
// always at the back), with the rectangle it covers on the window. Image controls without a size
// cover their picture's natural size.
#pragma once

#include <QPoint>
#include <QRect>
#include <optional>
#include <vector>

#include "engine/game_window.h"

namespace matgo {

class PictureCache;

enum class ControlRole {
    Board,
    Card,
    Placeholder,
    GoStopPanel,
    SeptemberPanel,
    ShakePanel,
    ChoicePanel,
    ResultPanel,
    ResultBadge,
    Inert,  // takes a press and does nothing with it
};

struct SceneControl {
    PictureControl* control = nullptr;
    ControlRole role = ControlRole::Inert;
    int index = 0;  // in its control array
};

class GameWindowScene {
  public:
    GameWindowScene(GameWindow& window, PictureCache& pictures);

    GameWindow& window() const { return window_; }
    // Every picture control, the board first, in a fixed order.
    std::vector<SceneControl> controls() const;
    // Back to front.
    std::vector<SceneControl> inPaintOrder() const;
    QRect bounds(const PictureControl& control) const;
    // The frontmost visible control under the point; the board when nothing else is there.
    SceneControl controlAt(QPoint point) const;
    // The window rectangle of a card image: where to click to play it.
    QRect cardRect(int card) const;

  private:
    GameWindow& window_;
    PictureCache& pictures_;
};

}  // namespace matgo
