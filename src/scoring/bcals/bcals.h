// Money as text: every amount (balance, stake, winnings, bonus) is a decimal digit string with an
// optional leading "-", of any length. These are the only operations on amounts: exact addition,
// subtraction, multiplication and comparison of such texts (the amount in Korean number units for
// the money displays: money_unit_text.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace matgo {

// A text that is not a whole number (after blanks at both ends are ignored) counts as 0, so
// "1,000", "4.2" and "" all read as 0. Results have no leading zeros and are never "-0".
std::string BCals_Add(std::string_view a, std::string_view b);
std::string BCals_Subtract(std::string_view a, std::string_view b);
std::string BCals_Multiply(std::string_view a, std::string_view b);
// -1, 0 or 1 as a is smaller than, equal to or larger than b, read the same way: the sign of
// BCals_Subtract(a, b) without the difference's text.
int BCals_Compare(std::string_view a, std::string_view b);
// An amount written plainly (digits with no leading zero, a "-" only before a nonzero value, no
// blanks) of at most 18 digits, as a number; nothing for any other text. Callers that check or
// compare amounts many times a hand read such amounts without the general reading above, and
// hand every other text to the operations above.
std::optional<std::int64_t> BCals_PlainAmount(std::string_view text);

}  // namespace matgo
