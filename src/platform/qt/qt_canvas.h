// The Qt canvas of a picture control: a transparent layer, the size of the control, over the
// control's own picture. Clearing it lets the picture show through again; refreshing tells the
// window showing it to repaint.
//
// On a screen with more pixels to the game's pixel (a scale factor of 2), the layer has as many
// more: the game draws in its own pixels, text comes out sharp, and pictures cover their place.
#pragma once

#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/canvas.h"

namespace matgo {

class PictureCache;

// Called when any canvas of a factory is refreshed; the window showing them sets it.
struct CanvasListener {
    std::function<void()> refreshed;
};

class QtCanvas final : public Canvas {
  public:
    QtCanvas(PictureCache& pictures, std::shared_ptr<const CanvasListener> listener, int width,
             int height, qreal scale = 1.0);

    void clear() override;
    void drawPicture(std::string_view picture, Rect source, Rect destination,
                     std::optional<Colour> transparent) override;
    void drawText(std::string_view text, Point at, const TextStyle& style) override;
    void drawBox(Rect box, Colour colour, bool filled) override;
    void refresh() override;

    // The layer, with the screen's pixels and their ratio to the game's.
    const QImage& image() const { return image_; }
    // Puts back a layer kept from image(); it counts as a change.
    void restore(const QImage& image);
    // The layer's size in the game's pixels.
    QSize size() const { return image_.deviceIndependentSize().toSize(); }
    // Grows with every change of the layer, refreshed or not.
    std::uint64_t revision() const { return revision_; }

  private:
    PictureCache& pictures_;
    std::shared_ptr<const CanvasListener> listener_;
    QImage image_;
    std::uint64_t revision_ = 0;
};

}  // namespace matgo
