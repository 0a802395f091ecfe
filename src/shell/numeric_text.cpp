#include "shell/numeric_text.h"

#include <charconv>
#include <cmath>
#include <cstddef>

namespace matgo {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Skips digits from at; returns how many there were.
std::size_t skipDigits(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && isDigit(text[at])) {
        ++at;
    }
    return at - start;
}

// True when text is digits with an optional fraction and an optional exponent, nothing else.
// std::from_chars alone would also take "inf" and "nan".
bool isDecimalNumber(std::string_view text) {
    std::size_t at = 0;
    std::size_t digits = skipDigits(text, at);
    if (at < text.size() && text[at] == '.') {
        ++at;
        digits += skipDigits(text, at);
    }
    if (digits == 0) {
        return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            ++at;
        }
        if (skipDigits(text, at) == 0) {
            return false;
        }
    }
    return at == text.size();
}

// Digits with an optional minus sign and nothing else, short enough to fit an int. The game reads
// such texts back from tags and captions on every turn; they take this path, and everything else
// the reading of a decimal number below.
std::optional<int> plainInteger(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) {
        text.remove_prefix(1);
    }
    constexpr std::size_t kMostDigits = 9;
    if (text.empty() || text.size() > kMostDigits) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        if (!isDigit(c)) {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

}  // namespace

std::optional<double> Text_NumericValue(std::string_view text) {
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (!isDecimalNumber(text)) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end != text.data() + text.size()) {
        return std::nullopt;
    }
    if (error == std::errc::result_out_of_range) {
        // Too large or too small for a double: far outside every range the settings accept.
        value = HUGE_VAL;
    }
    return negative ? -value : value;
}

std::optional<int> Text_AnyNumberInRange(std::string_view text, int low, int high) {
    if (const auto whole = plainInteger(text)) {
        if (*whole < low || *whole > high) {
            return std::nullopt;
        }
        return whole;
    }
    const auto value = Text_NumericValue(text);
    if (!value || *value < low || *value > high) {
        return std::nullopt;
    }
    return static_cast<int>(std::lround(*value));
}

}  // namespace matgo
