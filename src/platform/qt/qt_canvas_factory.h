// Makes the Qt canvases of the game's picture controls, all drawing from one picture cache, with
// as many pixels to the game's pixel as the screen has (QGuiApplication::devicePixelRatio()).
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/canvas.h"
#include "platform/qt/qt_canvas.h"

namespace matgo {

class PictureCache;

class QtCanvasFactory final : public CanvasFactory {
  public:
    explicit QtCanvasFactory(PictureCache& pictures, qreal scale = 1.0);

    std::unique_ptr<Canvas> makeCanvas(std::string_view controlName, int width,
                                       int height) override;
    // Called whenever one of this factory's canvases is refreshed, also for canvases made
    // before the call.
    void setRefreshListener(std::function<void()> listener);
    // A further listener beside the one above, called for as long as the receiver lives: each
    // window around the game window repaints its own canvases this way.
    void addRefreshFollower(QObject* receiver, std::function<void()> listener);
    PictureCache& pictures() { return pictures_; }

  private:
    struct Listeners {
        std::function<void()> main;
        std::vector<std::pair<QPointer<QObject>, std::function<void()>>> followers;
        void notify();
    };

    PictureCache& pictures_;
    qreal scale_;
    std::shared_ptr<Listeners> listeners_;
    std::shared_ptr<CanvasListener> listener_;
};

}  // namespace matgo
