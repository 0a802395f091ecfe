// The test the game applies to the figures the game server sends (balances and counters): a whole
// decimal number, as the money arithmetic reads it, with nothing around it.
#pragma once

#include <string_view>

namespace matgo {

// An optional leading "-" and at least one digit, nothing else.
bool Text_IsWholeNumber(std::string_view text);

}  // namespace matgo
