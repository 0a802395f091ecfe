/*
 * Produces board grabs without a screen. Each grabBoard call logs the area, then returns nothing
 * when failing or the area is empty, a crop of the test's picture when one is set, or else the
 * gradient pattern computed pixel by pixel at board coordinates, so overlapping grabs agree where
 * they overlap.
 */
#include "platform/headless/pattern_screen_grab.h"

#include <algorithm>
#include <cstddef>

namespace matgo {

namespace {

std::uint8_t ramp(int value, int period) {
    // The double modulo keeps the phase in 0..period-1 for negative positions too: ramp(-1, 400)
    // uses phase 399, where plain -1 % 400 would be -1.
    const int phase = ((value % period) + period) % period;
    // Scales the phase to 0..255: with period 400, phase 0 gives 0, phase 200 gives 127 and phase
    // 399 gives 255.
    return static_cast<std::uint8_t>(phase * 255 / (period - 1));
}

}  // namespace

void PatternScreenGrab::patternAt(int x, int y, std::uint8_t* rgb) {
    rgb[0] = ramp(x, 400);
    rgb[1] = ramp(y, 300);
    rgb[2] = ramp(x + y, 700);
}

std::optional<RgbImage> PatternScreenGrab::grabBoard(Rect area) {
    areas_.push_back(area);
    if (failing_ || area.width <= 0 || area.height <= 0) {
        return std::nullopt;
    }
    if (picture_) {
        return cropped(area);
    }
    RgbImage image{area.width, area.height, {}};
    image.pixels.resize(static_cast<std::size_t>(area.width) *
                        static_cast<std::size_t>(area.height) * RgbImage::kBytesPerPixel);
    std::uint8_t* out = image.pixels.data();
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x, out += RgbImage::kBytesPerPixel) {
            patternAt(area.left + x, area.top + y, out);
        }
    }
    return image;
}

RgbImage PatternScreenGrab::cropped(Rect area) const {
    RgbImage image{area.width, area.height, {}};
    image.pixels.assign(static_cast<std::size_t>(area.width) *
                            static_cast<std::size_t>(area.height) * RgbImage::kBytesPerPixel,
                        0);
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            const int sx = area.left + x;
            const int sy = area.top + y;
            // Pixels outside the picture keep the zero fill from assign, which gives the black
            // padding.
            if (sx >= 0 && sy >= 0 && sx < picture_->width && sy < picture_->height) {
                const std::uint8_t* from = picture_->pixel(sx, sy);
                std::copy(from, from + RgbImage::kBytesPerPixel,
                          image.pixels.begin() + (static_cast<std::ptrdiff_t>(y) * area.width + x) *
                                                     RgbImage::kBytesPerPixel);
            }
        }
    }
    return image;
}

}  // namespace matgo
