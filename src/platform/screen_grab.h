// Grabbing what the game board shows: a rectangle of the board, as it is drawn at that moment,
// copied into plain 24-bit pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/geometry.h"

namespace matgo {

// Pixels in red, green, blue byte order, the top row first, rows packed without padding.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    static constexpr int kBytesPerPixel = 3;
    const std::uint8_t* pixel(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(x)) *
                                   kBytesPerPixel;
    }
};

class ScreenGrab {
  public:
    virtual ~ScreenGrab() = default;
    // The area of the board's client area, exactly area.width x area.height pixels; parts of the
    // area outside the board are black. Nothing when the board cannot be grabbed.
    virtual std::optional<RgbImage> grabBoard(Rect area) = 0;
};

}  // namespace matgo
