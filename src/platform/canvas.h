// The drawing surface of a picture control. The game draws with a handful of operations: clear,
// copy a picture (or part of it, optionally stretched, optionally with one colour transparent),
// text, boxes and a refresh. Pictures are named by file ("img_groom.jpg") or by an image-list
// entry ("임리_화투#12"); the backend resolves the names. The headless backend records the
// operations; the Qt backend paints them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/colour.h"
#include "platform/geometry.h"

namespace matgo {

struct TextStyle {
    Colour colour = 0;
    bool bold = false;
    int size = 9;  // points
};

class Canvas {
  public:
    virtual ~Canvas() = default;
    // Fills the surface with its background colour.
    virtual void clear() = 0;
    // Copies the source rectangle of the picture into the destination rectangle (stretching
    // when the sizes differ); pixels of the transparent colour are left out.
    virtual void drawPicture(std::string_view picture, Rect source, Rect destination,
                             std::optional<Colour> transparent = std::nullopt) = 0;
    virtual void drawText(std::string_view text, Point at, const TextStyle& style) = 0;
    virtual void drawBox(Rect box, Colour colour, bool filled) = 0;
    // Shows what was drawn so far.
    virtual void refresh() = 0;
};

// Makes the canvas of a picture control of the given size; each backend has one.
class CanvasFactory {
  public:
    virtual ~CanvasFactory() = default;
    virtual std::unique_ptr<Canvas> makeCanvas(std::string_view controlName, int width,
                                               int height) = 0;
};

// The name of picture n of an image list.
std::string ImageListPicture(std::string_view list, int index);
// The name of picture n of an image list with the list's picture `mark` laid over it (the mark's
// transparent colour lets the picture show through): "임리_화투#12+58".
std::string ImageListOverlay(std::string_view list, int index, int mark);

}  // namespace matgo
