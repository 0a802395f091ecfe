// Colours are 0x00BBGGRR values, the order the game's colour constants are written in
// (0xFFFF is yellow, 0xFF80FF pink).
#pragma once

#include <cstdint>

namespace matgo {

using Colour = std::uint32_t;

constexpr Colour Rgb(int red, int green, int blue) {
    return static_cast<Colour>((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
}

// The colours the game names. Magenta is also the key colour of the pictures: it is left out
// where a picture is drawn transparent.
constexpr Colour kBlack = 0;
constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kRed = 0xFF;
constexpr Colour kYellow = 0xFFFF;
constexpr Colour kGreen = 0xFF00;
constexpr Colour kCyan = 0xFFFF00;
constexpr Colour kMagenta = Rgb(255, 0, 255);
constexpr Colour kPink = 0xFF80FF;
constexpr Colour kOrange = 0x80FF;
constexpr Colour kSilver = 0xC0C0C0;
constexpr Colour kGold = Rgb(210, 160, 69);

}  // namespace matgo
