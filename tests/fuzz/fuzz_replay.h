// The stored inputs of a fuzz target (tests/data/fuzz/FOLDER/), replayed as an ordinary test:
// every input the fuzzer kept must still pass its entry's rules, in every build, clang or not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace matgo::test {

// A fuzz entry: the first rule the input breaks, "" when it keeps them all.
using FuzzEntry = std::string (*)(const std::uint8_t* data, std::size_t size);

// Runs the entry on every stored input of the folder: a test failure for each broken rule, named
// with its input, and one when the folder holds fewer than `atLeast` inputs.
void Fuzz_ReplayStoredInputs(const std::string& folder, FuzzEntry entry, int atLeast);

}  // namespace matgo::test
