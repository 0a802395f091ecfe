/*
 * Parses and compares amounts through the BCals decimal arithmetic: parsing checks the text's
 * shape, then adds zero so BCals writes the result; comparing subtracts and reads the sign of the
 * difference.
 */
#include "base/money_text.h"

#include <algorithm>

#include "scoring/bcals/bcals.h"

namespace matgo {

std::optional<std::string> Money_ParseAmount(std::string_view text) {
    // A lone "-" leaves no digits and is refused; "--5" is refused too, since its second '-' is
    // not a digit.
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    if (digits.empty() || digits.size() > kMaxAmountDigits ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return BCals_Add(text, "0");
}

int Money_Compare(std::string_view a, std::string_view b) {
    const std::string difference = BCals_Subtract(a, b);
    // The difference being exactly "0" means the amounts are equal; otherwise a leading '-' means
    // a is below b.
    if (difference == "0") {
        return 0;
    }
    return difference.starts_with('-') ? -1 : 1;
}

}  // namespace matgo
