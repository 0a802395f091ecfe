// The fuzz entry point of the payload reader, shared by the libFuzzer target and the replay test
// that runs the stored inputs as an ordinary test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace matgo {

// Reads the input as a request body and as a bare payload with every payload reader, and checks
// that whatever is accepted is well-formed and reads back the same after being written again.
// Returns the first broken rule, or "" when all hold.
std::string Payload_FuzzOne(const std::uint8_t* data, std::size_t size);

}  // namespace matgo
