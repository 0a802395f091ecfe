// The look of the game window's drawn picture boxes, kept as images of their Qt canvases and put
// back into them.
#pragma once

#include <QImage>
#include <vector>

#include "history/window_look.h"

namespace matgo {

class GameWindowScene;
class QtCanvas;

class CanvasLook final : public WindowLook {
  public:
    explicit CanvasLook(const GameWindowScene& scene) : scene_(scene) {}

    void keep() override;
    void putBack() override;

  private:
    struct Kept {
        QtCanvas* canvas = nullptr;
        QImage image;
    };

    const GameWindowScene& scene_;
    std::vector<Kept> kept_;
};

}  // namespace matgo
