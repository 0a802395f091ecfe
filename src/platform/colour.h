// Colours are 0x00BBGGRR values, the order the game's colour constants are written in
// (0xFFFF is yellow, 0xFF80FF pink).
#pragma once

#include <cstdint>

namespace matgo {

using Colour = std::uint32_t;

constexpr Colour Rgb(int red, int green, int blue) {
    return static_cast<Colour>((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
}

}  // namespace matgo
