// Grabbing the game board in the Qt client: the widget that shows the board, with every panel on
// it, is rendered into an image as it is drawn at that moment, whatever covers it on the screen.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/screen_grab.h"

namespace matgo {

class QtScreenGrab final : public ScreenGrab {
  public:
    // The widget of the game board; until one is set, or after it is gone, grabbing fails.
    void setBoard(QWidget* board) { board_ = board; }

    std::optional<RgbImage> grabBoard(Rect area) override;

  private:
    QPointer<QWidget> board_;
};

}  // namespace matgo
