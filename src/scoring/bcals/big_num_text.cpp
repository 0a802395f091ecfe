#include "scoring/bcals/big_num_text.h"

#include <algorithm>

namespace matgo {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// One limb from up to four digit characters.
std::int32_t limbValue(std::string_view digits) {
    std::int32_t value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

BigNum BigNum_Parse(std::string_view text) {
    text = trimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Only plain digits count: amounts written with a decimal point, an exponent, thousands
    // separators or more than one sign are not amounts and read as zero.
    if (text.empty() || !std::all_of(text.begin(), text.end(), isDigit)) {
        return BigNum{};
    }
    // Leading zeros would otherwise leave zero limbs on top and defeat the comparison by limb
    // count.
    text.remove_prefix(std::min(text.find_first_not_of('0'), text.size() - 1));

    BigNum number;
    number.limbs.clear();
    for (std::size_t end = text.size(); end > 0; end = end > 4 ? end - 4 : 0) {
        std::size_t begin = end > 4 ? end - 4 : 0;
        number.limbs.push_back(limbValue(text.substr(begin, end - begin)));
    }
    bool isZero = number.limbs.size() == 1 && number.limbs[0] == 0;
    number.sign = negative && !isZero ? -1 : 0;
    return number;
}

std::string BigNum_ToText(const BigNum& number) {
    std::string text = number.sign == -1 ? "-" : "";
    text += std::to_string(number.limbs.back());
    for (auto limb = number.limbs.rbegin() + 1; limb != number.limbs.rend(); ++limb) {
        std::string digits = std::to_string(*limb);
        text.append(4 - digits.size(), '0');
        text += digits;
    }
    return text;
}

}  // namespace matgo
