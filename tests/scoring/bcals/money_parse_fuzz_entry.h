// The fuzz entry point for money texts, shared by the libFuzzer target and the replay test that
// runs the stored inputs as an ordinary test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace matgo {

// Reads the input as two amounts (split at the first "|", or the whole input twice), runs the
// three operations and the unit text on them and checks that every result is a canonical amount
// and that the operations agree with each other. Returns the first broken rule, or "" when all
// hold.
std::string MoneyParse_FuzzOne(const std::uint8_t* data, std::size_t size);

}  // namespace matgo
