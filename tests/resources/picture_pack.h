// The shipped picture pack as the tests see it: where it lies, what its manifest lists, and the
// format and pixel size of a picture read from the file's own header.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace matgo::test {

enum class PictureFormat { Gif, Jpeg, Png };

struct PictureHeader {
    PictureFormat format;
    int width = 0;
    int height = 0;
};

struct ManifestRow {
    std::string file;
    int width = 0;
    int height = 0;
};

// The folder of the pack (resources/images of the source tree).
std::string PackFolder();
// Format and size from the first bytes of a GIF, a baseline or progressive JPEG, or a PNG;
// nothing when the file is missing or none of these.
std::optional<PictureHeader> ReadPictureHeader(const std::string& path);
// The rows of the manifest's table: file name and the size it states.
std::vector<ManifestRow> ReadManifest(const std::string& path);

}  // namespace matgo::test
