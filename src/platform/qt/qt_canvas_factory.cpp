#include "platform/qt/qt_canvas_factory.h"

#include <algorithm>
#include <utility>

namespace matgo {

QtCanvasFactory::QtCanvasFactory(PictureCache& pictures, qreal scale)
    : pictures_(pictures),
      scale_(scale),
      listeners_(std::make_shared<Listeners>()),
      listener_(std::make_shared<CanvasListener>()) {
    // The canvases share the listeners, so a canvas that outlives the factory stays safe.
    listener_->refreshed = [listeners = listeners_] { listeners->notify(); };
}

std::unique_ptr<Canvas> QtCanvasFactory::makeCanvas(std::string_view, int width, int height) {
    return std::make_unique<QtCanvas>(pictures_, listener_, width, height, scale_);
}

void QtCanvasFactory::setRefreshListener(std::function<void()> listener) {
    listeners_->main = std::move(listener);
}

void QtCanvasFactory::addRefreshFollower(QObject* receiver, std::function<void()> listener) {
    listeners_->followers.emplace_back(receiver, std::move(listener));
}

void QtCanvasFactory::Listeners::notify() {
    std::erase_if(followers, [](const auto& follower) { return follower.first.isNull(); });
    if (main) {
        main();
    }
    // A follower may add another while it runs: walk a copy.
    const auto current = followers;
    for (const auto& [receiver, listener] : current) {
        if (!receiver.isNull()) {
            listener();
        }
    }
}

}  // namespace matgo
