// The pictures players upload to the capture gallery. An upload is only ever kept as a JPEG this
// service wrote itself: the upload is decoded within fixed limits and encoded again, so nothing
// of the sent file (comments, metadata, bytes after the picture, another format hidden in it)
// reaches the gallery.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace matgo {

struct CaptureLimits {
    std::size_t maxBytes = 2 * 1024 * 1024;
    int maxSide = 4096;  // pixels, either way
    // The game's captures are about 1000 x 600; this allows a large screen's worth and bounds the
    // memory one decode takes (3 bytes a pixel).
    std::int64_t maxPixels = 8'000'000;
    int quality = 88;
};

enum class CaptureFault {
    TooManyBytes,   // the file is larger than maxBytes
    TooManyPixels,  // a side above maxSide or more than maxPixels
    NotJpeg,        // not a JPEG this service can read whole
};

struct CapturePicture {
    std::string jpeg;  // as written by this service
    int width = 0;
    int height = 0;
};

// Reads only the upload's size and header: a cheap first refusal before anything else is done.
std::optional<CaptureFault> CaptureImage_Inspect(std::string_view upload,
                                                 const CaptureLimits& limits);

// Decodes the upload (refusing, before any pixel memory is taken, one whose header gives
// dimensions above the limits) and encodes it again at the limits' quality. A picture whose
// new encoding is above maxBytes is refused as too large.
std::variant<CapturePicture, CaptureFault> CaptureImage_Reencode(std::string_view upload,
                                                                 const CaptureLimits& limits);

}  // namespace matgo
