#include "platform/qt/qt_canvas_factory.h"

#include <utility>

namespace matgo {

QtCanvasFactory::QtCanvasFactory(PictureCache& pictures)
    : pictures_(pictures), listener_(std::make_shared<CanvasListener>()) {}

std::unique_ptr<Canvas> QtCanvasFactory::makeCanvas(std::string_view, int width, int height) {
    return std::make_unique<QtCanvas>(pictures_, listener_, width, height);
}

void QtCanvasFactory::setRefreshListener(std::function<void()> listener) {
    listener_->refreshed = std::move(listener);
}

}  // namespace matgo
