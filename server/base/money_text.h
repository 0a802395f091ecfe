// Amounts as the service reads them from requests and stores them: decimal text of any length,
// computed exactly through the game's money arithmetic.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace matgo {

// The canonical form of an amount sent by a client: an optional "-" and 1 to kMaxAmountDigits
// digits, nothing else (no blanks, "+", separators or fractions). Nothing for any other text.
constexpr std::size_t kMaxAmountDigits = 40;
std::optional<std::string> Money_ParseAmount(std::string_view text);

// -1, 0 or 1 as a is below, equal to or above b (both canonical amounts).
int Money_Compare(std::string_view a, std::string_view b);

}  // namespace matgo
