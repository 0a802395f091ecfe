#include "scoring/bcals/bcals.h"

#include <cstdint>
#include <optional>
#include <string>

#include "scoring/bcals/big_num.h"
#include "scoring/bcals/big_num_text.h"

namespace matgo {

namespace {

// Amounts of up to 18 digits (every balance and stake the game meets) are worked out in 64 bits;
// longer ones, and results that would not fit, go through the limbs. Both read and write the
// texts the same way.
constexpr std::size_t kMostMachineDigits = 18;

bool isBlank(char c) {
    // Every blank lies at or below the space, so most characters need one comparison only.
    return c <= ' ' && (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f');
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The amount as BigNum_Parse reads it, when it has at most kMostMachineDigits characters after
// its leading zeros (a text that is not a number reads as 0). A longer text is left to the limbs
// whatever it holds: they read it the same way, only more slowly.
std::optional<std::int64_t> machineAmount(std::string_view text) {
    text = trimmed(text);
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        text.remove_prefix(1);
    }
    std::size_t first = 0;
    while (first < text.size() && text[first] == '0') {
        ++first;
    }
    if (text.size() - first > kMostMachineDigits) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (std::size_t i = first; i < text.size(); ++i) {
        const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
        if (digit > 9) {
            return 0;
        }
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

template <typename Machine, typename Limbs>
std::string calculate(std::string_view a, std::string_view b, Machine machine, Limbs limbs) {
    const auto x = machineAmount(a);
    const auto y = machineAmount(b);
    std::int64_t result = 0;
    if (x && y && !machine(*x, *y, &result)) {
        return std::to_string(result);
    }
    return BigNum_ToText(limbs(BigNum_Parse(a), BigNum_Parse(b)));
}

int signOf(std::int64_t value) {
    return (value > 0) - (value < 0);
}

// The order of two parsed amounts: a negative amount lies below every other, and between two
// negative ones the larger magnitude is the smaller amount.
int compareParsed(const BigNum& x, const BigNum& y) {
    if (x.sign != y.sign) {
        return x.sign < y.sign ? -1 : 1;
    }
    const int magnitude = BigNum_CompareMagnitude(x, y);
    return x.sign < 0 ? -magnitude : magnitude;
}

}  // namespace

int BCals_Compare(std::string_view a, std::string_view b) {
    const auto x = machineAmount(a);
    const auto y = machineAmount(b);
    if (x && y) {
        // Both lie within 18 digits, so the difference cannot overflow.
        return signOf(*x - *y);
    }
    return compareParsed(BigNum_Parse(a), BigNum_Parse(b));
}

std::string BCals_Add(std::string_view a, std::string_view b) {
    return calculate(
        a, b,
        [](std::int64_t x, std::int64_t y, std::int64_t* r) {
            return __builtin_add_overflow(x, y, r);
        },
        BigNum_Add);
}

std::string BCals_Subtract(std::string_view a, std::string_view b) {
    return calculate(
        a, b,
        [](std::int64_t x, std::int64_t y, std::int64_t* r) {
            return __builtin_sub_overflow(x, y, r);
        },
        BigNum_Subtract);
}

std::string BCals_Multiply(std::string_view a, std::string_view b) {
    return calculate(
        a, b,
        [](std::int64_t x, std::int64_t y, std::int64_t* r) {
            return __builtin_mul_overflow(x, y, r);
        },
        BigNum_Multiply);
}

std::optional<std::int64_t> BCals_PlainAmount(std::string_view text) {
    constexpr std::size_t kDigits = 18;
    const bool negative = text.starts_with('-');
    const std::string_view digits = text.substr(negative ? 1 : 0);
    if (digits.empty() || digits.size() > kDigits || (digits.front() == '0' && digits != "0") ||
        (negative && digits == "0")) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

}  // namespace matgo
