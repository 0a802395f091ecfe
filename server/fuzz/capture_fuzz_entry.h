// The fuzz entry point of the capture upload check, shared by the libFuzzer target and the
// replay test that runs the stored inputs as an ordinary test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace matgo {

// Checks the input as an upload with small limits (so that the fuzzer reaches them): the cheap
// header check and the full decode agree, and whatever is accepted is a JPEG of this service's
// own writing, within the limits, that reads back with the same size. Returns the first broken
// rule, or "" when all hold.
std::string Capture_FuzzOne(const std::uint8_t* data, std::size_t size);

}  // namespace matgo
