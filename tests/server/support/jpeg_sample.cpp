/*
 * Builds, alters and checks JPEG bytes for the tests with TurboJPEG. Jpeg_Sample compresses a
 * generated RGB picture. The two Jpeg_With functions edit bytes in the file without decoding it.
 * Jpeg_DecodedSize decodes any bytes in full to tell whether they make a clean picture.
 */
#include "support/jpeg_sample.h"

#include <turbojpeg.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace matgo::test {

namespace {

struct HandleDeleter {
    // This unique_ptr deleter frees each compressor or decompressor handle, also when tjCompress2
    // fails and the function throws.
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleDeleter>;

const unsigned char* bytesOf(const std::string& bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

}  // namespace

std::string Jpeg_Sample(int width, int height) {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char* pixel = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            // Red rises across the width and green down the height; with width 100, x = 50 gives
            // 127. Blue repeats every 64 steps of x + y, running from 0 to 252.
            pixel[0] = static_cast<unsigned char>(x * 255 / width);
            pixel[1] = static_cast<unsigned char>(y * 255 / height);
            pixel[2] = static_cast<unsigned char>((x + y) % 64 * 4);
        }
    }
    const Handle compressor(tjInitCompress());
    unsigned char* output = nullptr;
    unsigned long size = 0;
    // A pitch of 0 means rows of width * 3 bytes. Quality is 95 with 4:4:4 sampling. The library
    // allocates output, which tjFree releases after the copy.
    if (tjCompress2(compressor.get(), rgb.data(), width, 0, height, TJPF_RGB, &output, &size,
                    TJSAMP_444, 95, 0) != 0) {
        throw std::runtime_error(tjGetErrorStr2(compressor.get()));
    }
    std::string jpeg(reinterpret_cast<const char*>(output), size);
    tjFree(output);
    return jpeg;
}

std::string Jpeg_WithComment(const std::string& jpeg, const std::string& text) {
    // The segment length counts its own two length bytes, so text "hi" gives 4, written high byte
    // first as 0x00 0x04. The segment goes in right after the file's first two bytes.
    const std::size_t length = text.size() + 2;
    const std::string segment = std::string("\xFF\xFE", 2) + static_cast<char>(length >> 8) +
                                static_cast<char>(length & 0xFF) + text;
    return jpeg.substr(0, 2) + segment + jpeg.substr(2);
}

std::string Jpeg_WithHeaderSize(const std::string& jpeg, int width, int height) {
    std::string changed = jpeg;
    const std::size_t frame = changed.find("\xFF\xC0");
    if (frame == std::string::npos) {
        throw std::invalid_argument("no baseline frame header");
    }
    // Height sits five bytes past the start of the marker, after the two marker bytes, two length
    // bytes and one precision byte; width follows at seven. Both are written high byte first.
    changed[frame + 5] = static_cast<char>(height >> 8);
    changed[frame + 6] = static_cast<char>(height & 0xFF);
    changed[frame + 7] = static_cast<char>(width >> 8);
    changed[frame + 8] = static_cast<char>(width & 0xFF);
    return changed;
}

std::optional<std::pair<int, int>> Jpeg_DecodedSize(const std::string& bytes) {
    const Handle decompressor(tjInitDecompress());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    if (tjDecompressHeader3(decompressor.get(), bytesOf(bytes), bytes.size(), &width, &height,
                            &subsampling, &colorspace) != 0) {
        return std::nullopt;
    }
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    if (tjDecompress2(decompressor.get(), bytesOf(bytes), bytes.size(), rgb.data(), width, 0,
                      height, TJPF_RGB, TJFLAG_STOPONWARNING) != 0) {
        return std::nullopt;
    }
    return std::pair{width, height};
}

}  // namespace matgo::test
