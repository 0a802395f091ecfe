// A canvas that records the drawing operations instead of painting them, so tests can read what
// was drawn. Recording can be switched off for long simulations; clearing drops what came before,
// since a cleared surface shows none of it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace matgo {

struct CanvasOperation {
    enum class Kind { Clear, Picture, Text, Box, Refresh };
    Kind kind = Kind::Clear;
    std::string picture;  // Picture
    Rect source;          // Picture
    Rect destination;     // Picture, Box
    std::optional<Colour> transparent;
    std::string text;  // Text
    Point at;          // Text
    TextStyle style;   // Text; style.colour is also the box colour
    bool filled = false;
};

class RecordingCanvas final : public Canvas {
  public:
    explicit RecordingCanvas(bool recording = true) : recording_(recording) {}

    void clear() override;
    void drawPicture(std::string_view picture, Rect source, Rect destination,
                     std::optional<Colour> transparent) override;
    void drawText(std::string_view text, Point at, const TextStyle& style) override;
    void drawBox(Rect box, Colour colour, bool filled) override;
    void refresh() override;

    const std::vector<CanvasOperation>& operations() const { return operations_; }
    void forget() { operations_.clear(); }

  private:
    void record(CanvasOperation operation);

    bool recording_;
    std::vector<CanvasOperation> operations_;
};

// Makes recording canvases; with recording off they draw nothing and cost next to nothing.
class RecordingCanvasFactory final : public CanvasFactory {
  public:
    explicit RecordingCanvasFactory(bool recording = true) : recording_(recording) {}
    std::unique_ptr<Canvas> makeCanvas(std::string_view controlName, int width,
                                       int height) override;

  private:
    bool recording_;
};

}  // namespace matgo
