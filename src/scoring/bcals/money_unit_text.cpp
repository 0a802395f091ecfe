#include "scoring/bcals/money_unit_text.h"

#include <array>
#include <string>

#include "scoring/bcals/big_num_text.h"

namespace matgo {

namespace {

struct UnitGroup {
    std::size_t firstDigit;  // counted from the right, 0 = the last digit
    const char* unit;
};

// Everything above the 조 group belongs to the 경 group, however long.
constexpr std::array<UnitGroup, 4> kUnitGroups{{{16, "경"}, {12, "조"}, {8, "억"}, {4, "만"}}};

// The digits from position `from` (counted from the right) up to but excluding `to`, without
// leading zeros; empty when the group is absent or all zeros.
std::string groupValue(const std::string& digits, std::size_t from, std::size_t to) {
    if (from >= digits.size()) {
        return "";
    }
    std::size_t begin = to >= digits.size() ? 0 : digits.size() - to;
    std::string group = digits.substr(begin, digits.size() - from - begin);
    std::size_t firstNonZero = group.find_first_not_of('0');
    return firstNonZero == std::string::npos ? "" : group.substr(firstNonZero);
}

}  // namespace

// The amount is read like every other amount, so a text that is not a number shows as 0점. The
// "-" goes in front of the highest group that shows a value; that also covers the amounts whose
// digit count is a multiple of four, where the sign would otherwise make a group of its own.
std::string Money_UnitText(std::string_view amount) {
    std::string text = BigNum_ToText(BigNum_Parse(amount));
    bool negative = text.front() == '-';
    std::string digits = negative ? text.substr(1) : text;
    if (digits.size() < 6) {
        return text + "점";
    }
    std::string shown = negative ? "-" : "";
    std::size_t upperLimit = std::string::npos;
    for (const UnitGroup& group : kUnitGroups) {
        std::string value = groupValue(digits, group.firstDigit, upperLimit);
        if (!value.empty()) {
            shown += value + group.unit;
        }
        upperLimit = group.firstDigit;
    }
    // The lowest four digits are left out once the text shows 조, even when 경 alone shows.
    if (shown.find("조") == std::string::npos) {
        shown += groupValue(digits, 0, 4);
    }
    return shown + "점";
}

}  // namespace matgo
