// Makes the Qt canvases of the game's picture controls, all drawing from one picture cache.
#pragma once

#include <functional>
#include <memory>

#include "platform/canvas.h"
#include "platform/qt/qt_canvas.h"

namespace matgo {

class PictureCache;

class QtCanvasFactory final : public CanvasFactory {
  public:
    explicit QtCanvasFactory(PictureCache& pictures);

    std::unique_ptr<Canvas> makeCanvas(std::string_view controlName, int width,
                                       int height) override;
    // Called whenever one of this factory's canvases is refreshed, also for canvases made
    // before the call.
    void setRefreshListener(std::function<void()> listener);
    PictureCache& pictures() { return pictures_; }

  private:
    PictureCache& pictures_;
    std::shared_ptr<CanvasListener> listener_;
};

}  // namespace matgo
