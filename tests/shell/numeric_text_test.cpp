/*
 * Checks the two text-to-number readers: Text_NumericValue accepts only a plain decimal number,
 * optionally with spaces or tabs around it, and Text_NumberInRange checks the value against its
 * bounds before rounding it to a whole number.
 */
#include "shell/numeric_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace matgo {
namespace {

TEST(NumericText, AcceptsDecimalNumbersOnly) {
    // Each row pairs text with its expected value, or with an empty optional where the text must
    // be refused; a leading tab passes, but inner spaces, a trailing newline, hex, thousands
    // separators, inf and nan do not.
    const std::pair<std::string, std::optional<double>> rows[] = {
        {"40", 40},    {" 40 ", 40}, {"\t40", 40}, {"40.0", 40},  {"+40", 40},    {"-2.5", -2.5},
        {".5", 0.5},   {"5.", 5},    {"4e1", 40},  {"4E+1", 40},  {"400e-1", 40}, {"", {}},
        {"  ", {}},    {"abc", {}},  {"4 0", {}},  {"40abc", {}}, {"+", {}},      {".", {}},
        {"e5", {}},    {"4e", {}},   {"--4", {}},  {"inf", {}},   {"nan", {}},    {"0x10", {}},
        {"1,000", {}}, {"4\n", {}},
    };
    for (const auto& [text, value] : rows) {
        // Quoting the text shows blank and whitespace rows plainly in a failure message.
        SCOPED_TRACE("\"" + text + "\"");
        EXPECT_EQ(Text_NumericValue(text), value);
    }
}

TEST(NumericText, RangeIsCheckedBeforeRounding) {
    EXPECT_EQ(Text_NumberInRange("1", 1, 300), 1);
    // 299.5 lies inside 1..300, so it passes the check and only then rounds up to 300.
    EXPECT_EQ(Text_NumberInRange("299.5", 1, 300), 300);
    EXPECT_EQ(Text_NumberInRange("2.5", 1, 300), 3);
    EXPECT_EQ(Text_NumberInRange("2.49", 1, 300), 2);
    // 300.4 and 0.9 would round into range, but the check sees the unrounded value, so both are
    // refused.
    EXPECT_EQ(Text_NumberInRange("300.4", 1, 300), std::nullopt);
    EXPECT_EQ(Text_NumberInRange("0.9", 1, 300), std::nullopt);
    // Values past the range of a double must be refused rather than read as an infinity that
    // compares outside the bounds.
    EXPECT_EQ(Text_NumberInRange("1e400", 1, 300), std::nullopt);
    EXPECT_EQ(Text_NumberInRange("-1e400", 1, 300), std::nullopt);
}

// Whole numbers, the tags' usual content, are read without the decimal reading; the result must
// be the same as through it.
TEST(NumericText, WholeNumbersReadAsThroughTheDecimalReading) {
    // With bounds -5..5, "6" and "-6" fall just outside, the ten-digit rows overflow an int, and
    // ".5" rounds up to 1.
    const std::pair<std::string, std::optional<int>> rows[] = {
        {"0", 0},         {"-0", 0},  {"-3", -3},  {"0003", 3},        {"5", 5},
        {"6", {}},        {"-6", {}}, {"12a", {}}, {"-", {}},          {" 4", 4},
        {"+4", 4},        {"4.0", 4}, {"-5", -5},  {"9999999999", {}}, {"-9999999999", {}},
        {"000000004", 4}, {"1-", {}}, {"", {}},    {"05", 5},          {"10", {}},
        {"9a", {}},       {"a9", {}}, {"4 ", 4},   {".5", 1},
    };
    for (const auto& [text, value] : rows) {
        SCOPED_TRACE("\"" + text + "\"");
        EXPECT_EQ(Text_NumberInRange(text, -5, 5), value);
    }
}

}  // namespace
}  // namespace matgo
