// The fuzz entry point of the form readers (multipart bodies, query and form text), shared by the
// libFuzzer target and the replay test that runs the stored inputs as an ordinary test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace matgo {

// The first byte gives the length of the boundary that follows it; the rest is the body. Reads
// the body as a multipart form and as form text, and checks that every part lies inside the
// body, that no more than one file is accepted, and that encoding then decoding gives the text
// back. Returns the first broken rule, or "" when all hold.
std::string HttpForm_FuzzOne(const std::uint8_t* data, std::size_t size);

}  // namespace matgo
