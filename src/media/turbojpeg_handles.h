// Owners of what TurboJPEG hands out: a compressor or decompressor, and a buffer it allocated.
#pragma once

#include <turbojpeg.h>

#include <memory>

namespace matgo {

struct TurboJpegHandleDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using TurboJpegHandle = std::unique_ptr<void, TurboJpegHandleDeleter>;

struct TurboJpegBufferDeleter {
    void operator()(unsigned char* buffer) const { tjFree(buffer); }
};
using TurboJpegBuffer = std::unique_ptr<unsigned char, TurboJpegBufferDeleter>;

}  // namespace matgo
