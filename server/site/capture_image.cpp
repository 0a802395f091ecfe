/*
 * Checks and re-encodes uploaded JPEG pictures with libjpeg-turbo's TurboJPEG API. readHeader is
 * the shared gate: using only the size and the header, it refuses a file with too many bytes, an
 * unreadable header, or dimensions beyond the limits. CaptureImage_Inspect stops after that gate.
 * CaptureImage_Reencode continues through decode, which sizes an RGB buffer from the header and
 * decompresses into it, and then through encode, which writes a new 4:2:0 JPEG at the configured
 * quality. Each call creates its own TurboJPEG handle, held in a TurboJpegHandle.
 */
#include "site/capture_image.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "media/turbojpeg_handles.h"

namespace matgo {

namespace {

// Damaged data is refused rather than shown half-decoded, and a progressive file with an
// absurd number of scans (which takes very long to decode) is refused as soon as that shows.
constexpr int kDecodeFlags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;

// A decoded picture: rgb holds width * height * 3 bytes, with rows packed without padding.
struct Pixels {
    std::vector<unsigned char> rgb;
    int width = 0;
    int height = 0;
};

bool withinLimits(int width, int height, const CaptureLimits& limits) {
    // The product is computed in 64 bits, so large sides cannot overflow an int. With the default
    // limits, a 4096 x 4096 picture passes both side checks but fails maxPixels at 16,777,216
    // pixels.
    return width <= limits.maxSide && height <= limits.maxSide &&
           std::int64_t{width} * height <= limits.maxPixels;
}

TurboJpegHandle newDecompressor() {
    TurboJpegHandle decompressor(tjInitDecompress());
    if (!decompressor) {
        throw std::runtime_error(std::string("JPEG library: ") + tjGetErrorStr2(nullptr));
    }
    return decompressor;
}

const unsigned char* bytesOf(std::string_view upload) {
    return reinterpret_cast<const unsigned char*>(upload.data());
}

// The picture's size from its header, or why it is refused.
std::variant<Pixels, CaptureFault> readHeader(void* decompressor, std::string_view upload,
                                              const CaptureLimits& limits) {
    // The byte bound is checked before the library sees any data.
    if (upload.size() > limits.maxBytes) {
        return CaptureFault::TooManyBytes;
    }
    Pixels pixels;
    int subsampling = 0;
    int colorspace = 0;
    // A width or height below 1 counts as no picture, so every later buffer size is positive.
    if (tjDecompressHeader3(decompressor, bytesOf(upload), upload.size(), &pixels.width,
                            &pixels.height, &subsampling, &colorspace) != 0 ||
        pixels.width < 1 || pixels.height < 1) {
        return CaptureFault::NotJpeg;
    }
    if (!withinLimits(pixels.width, pixels.height, limits)) {
        return CaptureFault::TooManyPixels;
    }
    return pixels;
}

std::variant<Pixels, CaptureFault> decode(std::string_view upload, const CaptureLimits& limits) {
    const TurboJpegHandle decompressor = newDecompressor();
    auto header = readHeader(decompressor.get(), upload, limits);
    Pixels* pixels = std::get_if<Pixels>(&header);
    if (!pixels) {
        return header;
    }
    // The memory is taken only after readHeader has bounded the pixel count: 8,000,000 pixels at 3
    // bytes each come to at most 24,000,000 bytes.
    pixels->rgb.resize(static_cast<std::size_t>(pixels->width) * pixels->height * 3);
    // A pitch of 0 means rows packed at width * 3 bytes. With kDecodeFlags, a warning fails the
    // call as well.
    if (tjDecompress2(decompressor.get(), bytesOf(upload), upload.size(), pixels->rgb.data(),
                      pixels->width, 0, pixels->height, TJPF_RGB, kDecodeFlags) != 0) {
        return CaptureFault::NotJpeg;
    }
    // header still holds the Pixels that were filled through the pointer, so the decoded bytes are
    // returned inside it.
    return header;
}

std::string encode(const Pixels& pixels, int quality) {
    const TurboJpegHandle compressor(tjInitCompress());
    if (!compressor) {
        throw std::runtime_error(std::string("JPEG library: ") + tjGetErrorStr2(nullptr));
    }
    unsigned char* output = nullptr;
    unsigned long size = 0;
    const int status = tjCompress2(compressor.get(), pixels.rgb.data(), pixels.width, 0,
                                   pixels.height, TJPF_RGB, &output, &size, TJSAMP_420, quality, 0);
    // The output buffer is handed to jpeg before the status is checked, so the error path releases
    // it as well.
    const TurboJpegBuffer jpeg(output);
    if (status != 0) {
        throw std::runtime_error(std::string("JPEG library: ") + tjGetErrorStr2(compressor.get()));
    }
    return std::string(reinterpret_cast<const char*>(jpeg.get()), size);
}

}  // namespace

std::optional<CaptureFault> CaptureImage_Inspect(std::string_view upload,
                                                 const CaptureLimits& limits) {
    const TurboJpegHandle decompressor = newDecompressor();
    const auto header = readHeader(decompressor.get(), upload, limits);
    if (const CaptureFault* fault = std::get_if<CaptureFault>(&header)) {
        return *fault;
    }
    return std::nullopt;
}

std::variant<CapturePicture, CaptureFault> CaptureImage_Reencode(std::string_view upload,
                                                                 const CaptureLimits& limits) {
    auto decoded = decode(upload, limits);
    if (const CaptureFault* fault = std::get_if<CaptureFault>(&decoded)) {
        return *fault;
    }
    const Pixels& pixels = std::get<Pixels>(decoded);
    CapturePicture picture{encode(pixels, limits.quality), pixels.width, pixels.height};
    // Noise-like pictures can grow when encoded again; the stored size obeys the same bound.
    if (picture.jpeg.size() > limits.maxBytes) {
        return CaptureFault::TooManyBytes;
    }
    return picture;
}

}  // namespace matgo
