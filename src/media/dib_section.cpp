/*
 * Converts an RGB picture into the bitmap layout the header describes and keeps its size and rows
 * for the JPEG writer to read. Rows are stored bottom row first, each pixel's three bytes are
 * reversed, and each row is padded. Each call rebuilds the whole bitmap.
 */
#include "media/dib_section.h"

#include <cstddef>

namespace matgo {

bool cDIBSection::CreateFromPicture(const RgbImage& picture) {
    // Clearing first means a rejected picture leaves Width and Height at 0 and no bits, never a
    // part of an earlier bitmap.
    width_ = 0;
    height_ = 0;
    bits_.clear();
    const auto width = static_cast<std::size_t>(picture.width);
    const auto height = static_cast<std::size_t>(picture.height);
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() < width * height * RgbImage::kBytesPerPixel) {
        return false;
    }
    const auto stride = static_cast<std::size_t>(BytesPerScanLine(picture.width));
    // Example: width 5 needs 15 bytes of pixels, rounded up to a 16-byte row; assign fills the
    // padding byte with 0, and the loop never writes it.
    bits_.assign(stride * height, 0);
    for (int y = 0; y < picture.height; ++y) {
        // The picture's top row is the bitmap's last one.
        std::uint8_t* row = bits_.data() + stride * (height - 1 - static_cast<std::size_t>(y));
        for (int x = 0; x < picture.width; ++x, row += 3) {
            const std::uint8_t* rgb = picture.pixel(x, y);
            // The picture's first byte becomes the bitmap's third and its third the first, which
            // turns the picture's order into the bitmap's blue, green, red.
            row[0] = rgb[2];
            row[1] = rgb[1];
            row[2] = rgb[0];
        }
    }
    width_ = picture.width;
    height_ = picture.height;
    return true;
}

}  // namespace matgo
