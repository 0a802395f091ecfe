// The lenient numeric test the settings rules apply to stored texts: a value typed or edited by
// hand in the settings file ("40", " 40 ", "40.0", "+4e1") still counts as a number.
#pragma once

#include <optional>
#include <string_view>

namespace matgo {

// The value of a decimal number text: surrounding spaces and tabs, an optional sign, digits with
// an optional fraction and an optional exponent. Nothing for any other text, the empty one
// included; hexadecimal and thousands separators are not numbers here.
std::optional<double> Text_NumericValue(std::string_view text);

// The number of a numeric text whose value lies within low..high, rounded to the nearest whole
// number with halves away from zero ("2.5" is 3); nothing for a text that is not numeric or lies
// outside. The range is checked before rounding, so "300.4" is above 300.
std::optional<int> Text_AnyNumberInRange(std::string_view text, int low, int high);

// Text_AnyNumberInRange, with the texts of one or two digits read in line: the game's timers read
// such tags back at every tick.
inline std::optional<int> Text_NumberInRange(std::string_view text, int low, int high) {
    if (!text.empty() && text.size() <= 2) {
        // A byte below '0' wraps round to far above 9.
        const auto first = static_cast<unsigned char>(text.front() - '0');
        const auto last = static_cast<unsigned char>(text.back() - '0');
        if (first <= 9 && last <= 9) {
            const int value = text.size() == 1 ? first : first * 10 + last;
            if (value < low || value > high) {
                return std::nullopt;
            }
            return value;
        }
    }
    return Text_AnyNumberInRange(text, low, high);
}

}  // namespace matgo
