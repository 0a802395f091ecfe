// A device-independent bitmap as the JPEG writer takes it: 24 bits a pixel in blue, green, red
// order, the bottom row first, every row padded to a multiple of four bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/screen_grab.h"

namespace matgo {

class cDIBSection {
  public:
    // Makes a bitmap of the picture's size and copies the picture into it; false (and an empty
    // bitmap) for a picture without pixels or with fewer bytes than its size needs.
    bool CreateFromPicture(const RgbImage& picture);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int BytesPerScanLine() const { return BytesPerScanLine(width_); }
    const std::uint8_t* DIBSectionBitsPtr() const { return bits_.data(); }

    // Row length of a 24-bit bitmap of the width: three bytes a pixel, rounded up to four.
    static int BytesPerScanLine(int width) { return (width * 3 + 3) & ~3; }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bits_;
};

}  // namespace matgo
