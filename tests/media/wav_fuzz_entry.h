// The fuzz entry point of the WAV reader, shared by the libFuzzer target and the replay test that
// runs the stored inputs as an ordinary test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace matgo {

// Reads the input as a WAV file and checks that it is either refused with one of the reader's
// messages or accepted with no more samples than the input holds, and that an accepted sound
// written again reads back the same. Returns the first broken rule, or "" when all hold.
std::string WavReader_FuzzOne(const std::uint8_t* data, std::size_t size);

}  // namespace matgo
