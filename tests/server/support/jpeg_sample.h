// JPEG files for the capture tests, written and read with the JPEG library directly.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace matgo::test {

// A colourful picture of the size, as a camera or the game would write it.
std::string Jpeg_Sample(int width, int height);

// The JPEG with a comment segment holding the text right after its start.
std::string Jpeg_WithComment(const std::string& jpeg, const std::string& text);

// The JPEG with the size in its header changed (the data left as it is).
std::string Jpeg_WithHeaderSize(const std::string& jpeg, int width, int height);

// The size of a JPEG that decodes whole without a warning; nothing for anything else.
std::optional<std::pair<int, int>> Jpeg_DecodedSize(const std::string& bytes);

}  // namespace matgo::test
