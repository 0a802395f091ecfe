/*
 * Fuzz check for the capture upload path. Each input goes through both CaptureImage_Inspect, the
 * cheap header check, and CaptureImage_Reencode, the full decode, under deliberately small limits.
 * When the full check refuses, the two must agree. When it accepts, the stored picture is checked
 * against the limits and against libjpeg-turbo's own reading of its header, and it must pass
 * CaptureImage_Reencode again.
 */
#include "fuzz/capture_fuzz_entry.h"

#include <turbojpeg.h>

#include <memory>

#include "site/capture_image.h"

namespace matgo {

namespace {

struct HandleDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};

constexpr CaptureLimits kFuzzLimits{64 * 1024, 256, 256 * 128, 88};

// The size the JPEG's header gives, read by the library directly; {0, 0} when unreadable.
std::pair<int, int> headerSize(const std::string& jpeg) {
    // The unique_ptr with HandleDeleter destroys the decompressor on both return paths.
    const std::unique_ptr<void, HandleDeleter> decompressor(tjInitDecompress());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    // A nonzero return means the header could not be read, and the size is then reported as {0,
    // 0}.
    if (tjDecompressHeader3(decompressor.get(), reinterpret_cast<const unsigned char*>(jpeg.data()),
                            jpeg.size(), &width, &height, &subsampling, &colorspace) != 0) {
        return {0, 0};
    }
    return {width, height};
}

std::string checkAccepted(const CapturePicture& picture) {
    if (picture.jpeg.size() > kFuzzLimits.maxBytes || !picture.jpeg.starts_with("\xFF\xD8\xFF")) {
        return "an accepted upload was stored as something other than a JPEG within the limit";
    }
    if (picture.width > kFuzzLimits.maxSide || picture.height > kFuzzLimits.maxSide ||
        std::int64_t{picture.width} * picture.height > kFuzzLimits.maxPixels) {
        return "an upload above the pixel limits was accepted";
    }
    if (headerSize(picture.jpeg) != std::pair{picture.width, picture.height}) {
        return "the stored JPEG does not read back with the picture's size";
    }
    // The service's own output is fed back through the same limits, and it must be accepted.
    const auto again = CaptureImage_Reencode(picture.jpeg, kFuzzLimits);
    if (!std::holds_alternative<CapturePicture>(again)) {
        return "the service refuses a JPEG of its own writing";
    }
    return {};
}

}  // namespace

std::string Capture_FuzzOne(const std::uint8_t* data, std::size_t size) {
    const std::string_view upload(reinterpret_cast<const char*>(data), size);
    const std::optional<CaptureFault> early = CaptureImage_Inspect(upload, kFuzzLimits);
    const auto result = CaptureImage_Reencode(upload, kFuzzLimits);
    if (const auto* fault = std::get_if<CaptureFault>(&result)) {
        // The full check may refuse more (damaged data), never less, than the header check.
        const bool agrees = !early || *early == *fault;
        return agrees ? std::string() : "the header check and the full check refuse differently";
    }
    // The full check accepted, so any refusal by the header check is a disagreement.
    if (early) {
        return "an upload refused by the header check was accepted by the full check";
    }
    return checkAccepted(std::get<CapturePicture>(result));
}

}  // namespace matgo
