/*
 * Accepts an optional leading minus followed by one or more ASCII digits; "-" and "" fail.
 */
#include "online/whole_number.h"

#include <algorithm>

namespace matgo {

bool Text_IsWholeNumber(std::string_view text) {
    if (text.starts_with('-')) {
        text.remove_prefix(1);
    }
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace matgo
