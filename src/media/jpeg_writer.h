// Saving a 24-bit device-independent bitmap as a baseline JPEG file of a given quality.
#pragma once

#include <string>

#include "media/dib_section.h"

namespace matgo {

struct JpegSaveResult {
    bool saved = false;
    // Why the save failed: "Failed to initialise the JPEG library: " or "Failed to save to JPG "
    // followed by the cause.
    std::string error;
};

// Writes the bitmap to the file (quality 0..100). An existing file of that name is replaced and
// keeps its earlier times and permissions; a save that fails leaves it as it was.
JpegSaveResult Jpeg_SaveDib(const cDIBSection& dib, const std::string& fileName, int quality);

}  // namespace matgo
