/*
 * Fixed answers for the BCals operations, for comparison, for the plain-amount reader and for the
 * parser under them. Each table pairs operand texts with the exact canonical text expected. The
 * cases sit on carries, borrows and sign changes across four-digit limbs, on the 18-digit line
 * between plain amounts and the rest, and on texts that read as 0.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "scoring/bcals/bcals.h"
#include "scoring/bcals/big_num.h"
#include "scoring/bcals/big_num_text.h"

namespace matgo {
namespace {

struct OperationCase {
    const char* a;
    const char* b;
    const char* expected;
};

TEST(BCalsTest, AddKnownAnswers) {
    // "9999" + "1" carries into a new limb and "99999999" + "1" carries through two; "-0" + "-0"
    // must come out as "0", never as "-0".
    const OperationCase cases[] = {
        {"5000", "5000", "10000"},
        {"9999", "1", "10000"},
        {"-100", "250", "150"},
        {"-100", "-250", "-350"},
        {"100", "-250", "-150"},
        {"250", "-250", "0"},
        {"-250", "250", "0"},
        {"99999999", "1", "100000000"},
        {"1", "99999999999999999999", "100000000000000000000"},
        {"-1", "100000000", "99999999"},
        {"0", "0", "0"},
        {"-0", "-0", "0"},
        {"123456789012345678901234567890", "987654321098765432109876543210",
         "1111111110111111111011111111100"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BCals_Add(c.a, c.b), c.expected) << c.a << " + " << c.b;
    }
}

TEST(BCalsTest, SubtractKnownAnswers) {
    // "100000000" - "1" borrows through two zero limbs; a smaller first operand flips the sign, so
    // "1" - "100000000" gives "-99999999".
    const OperationCase cases[] = {
        {"10000", "1", "9999"},
        {"100", "250", "-150"},
        {"-100", "-250", "150"},
        {"-250", "-100", "-150"},
        {"100", "-250", "350"},
        {"-100", "250", "-350"},
        {"250", "250", "0"},
        {"-250", "-250", "0"},
        {"100000000", "1", "99999999"},
        {"1", "100000000", "-99999999"},
        {"100000000000000000000", "1", "99999999999999999999"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BCals_Subtract(c.a, c.b), c.expected) << c.a << " - " << c.b;
    }
}

TEST(BCalsTest, MultiplyKnownAnswers) {
    // A zero product is "0" whatever the signs. "9999" x "9999" is the largest one-limb product
    // and fills two limbs, 99980001.
    const OperationCase cases[] = {
        {"-7", "100", "-700"},
        {"-7", "-100", "700"},
        {"0", "-5", "0"},
        {"-5", "0", "0"},
        {"-5", "-0", "0"},
        {"123456789", "1", "123456789"},
        {"1", "987", "987"},
        {"-1", "987", "-987"},
        {"9999", "9999", "99980001"},
        {"99999999", "99999999", "9999999800000001"},
        {"10000", "10000", "100000000"},
        {"1000", "30", "30000"},
        {"99999999999999999999", "99999999999999999999",
         "9999999999999999999800000000000000000001"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BCals_Multiply(c.a, c.b), c.expected) << c.a << " x " << c.b;
    }
}

// Both ways of working: within 18 digits and beyond, and one of each.
TEST(BCalsTest, CompareKnownAnswers) {
    // 999999999999999999 has 18 digits and 1000000000000000000 has 19, so those pairs meet one
    // operand of each kind; " 007" reads as 7 and "1,000" as 0.
    const struct {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"100", "250", -1},
        {"250", "100", 1},
        {"-0", "0", 0},
        {"-250", "-100", -1},
        {"-100", "250", -1},
        {" 007", "7", 0},
        {"1,000", "0", 0},
        {"999999999999999999", "-999999999999999999", 1},
        {"1000000000000000000", "999999999999999999", 1},
        {"-1000000000000000000", "-999999999999999999", -1},
        {"-123456789012345678901234567890", "-123456789012345678901234567890", 0},
        {"-123456789012345678901234567890", "5", -1},
        {"123456789012345678901234567890", "-5", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BCals_Compare(c.a, c.b), c.expected) << c.a << " <=> " << c.b;
    }
}

// Only the plain form of at most 18 digits is read as a number; every other text, even one the
// operations read as the same amount, is left to them.
TEST(BCalsTest, PlainAmountsOnlyAreReadAsNumbers) {
    // The cut is by digit count, not by range: 10^18 would fit an int64 yet has 19 digits and
    // gives nothing. Leading zeros, "-0", a "+" or blanks also give nothing.
    const struct {
        const char* text;
        std::optional<std::int64_t> value;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"-42", -42},
        {"999999999999999999", 999999999999999999},
        {"-999999999999999999", -999999999999999999},
        {"1000000000000000000", std::nullopt},
        {"007", std::nullopt},
        {"-0", std::nullopt},
        {"+42", std::nullopt},
        {" 42", std::nullopt},
        {"42 ", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"4.2", std::nullopt},
        {"12abc", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BCals_PlainAmount(c.text), c.value) << '"' << c.text << '"';
    }
}

// Each text is added to 0, which shows how it was read.
TEST(BCalsTest, ReadsOnlyWholeNumbersAndEverythingElseAsZero) {
    // Blanks and tabs at the ends, one leading sign and leading zeros are accepted. A second sign,
    // a trailing sign, an inner blank, a point, an exponent, a comma, a hex form or letters make
    // the whole text 0.
    const struct {
        const char* text;
        const char* readAs;
    } cases[] = {
        {" 42 ", "42"}, {"\t42\t", "42"}, {"+42", "42"},  {" -42", "-42"},
        {"007", "7"},   {"-000", "0"},    {"-0", "0"},    {"00000000000000000001", "1"},
        {"4.2", "0"},   {"4e2", "0"},     {"4E2", "0"},   {"1,000", "0"},
        {"", "0"},      {"   ", "0"},     {"+", "0"},     {"-", "0"},
        {"- 5", "0"},   {"+-5", "0"},     {"--5", "0"},   {"++5", "0"},
        {"5-", "0"},    {"5+", "0"},      {"4 2", "0"},   {"0x10", "0"},
        {"&H10", "0"},  {"(5)", "0"},     {"12abc", "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BCals_Add(c.text, "0"), c.readAs) << '"' << c.text << '"';
    }
    // The literal is split so that "\0" is not read together with the 3 as one octal escape, and
    // the length 4 keeps the NUL inside the string.
    EXPECT_EQ(BCals_Add(std::string("12\0"
                                    "3",
                                    4),
                        "0"),
              "0")
        << "an inner NUL is not a digit";
}

TEST(BCalsTest, ParseCutsDigitsIntoLimbsFromTheRight) {
    // Limbs run least significant first, four decimal digits each, counted from the right:
    // -123456789 cuts into 1|2345|6789 and is stored as 6789, 2345, 1 with sign -1.
    BigNum number = BigNum_Parse("-123456789");
    EXPECT_EQ(number.sign, -1);
    EXPECT_EQ(number.limbs, (std::vector<std::int32_t>{6789, 2345, 1}));

    // A positive number has sign 0; "000000012345" cuts into 0000|0001|2345, and the zero top limb
    // is dropped.
    BigNum padded = BigNum_Parse("000000012345");
    EXPECT_EQ(padded.sign, 0);
    EXPECT_EQ(padded.limbs, (std::vector<std::int32_t>{2345, 1}));

    // Negative zero keeps a single 0 limb and sign 0.
    BigNum zero = BigNum_Parse("-00000000");
    EXPECT_EQ(zero.sign, 0);
    EXPECT_EQ(zero.limbs, (std::vector<std::int32_t>{0}));
}

// Leading zero limbs must not make a small number compare as the larger one.
TEST(BCalsTest, LeadingZerosDoNotChangeComparisons) {
    // Eight digits with leading zeros, "00000001", must still rank below 2, which gives -1.
    EXPECT_EQ(BCals_Subtract("00000001", "2"), "-1");
    EXPECT_EQ(BCals_Add("-00000003", "2"), "-1");
    EXPECT_EQ(BCals_Multiply("00000000", "5"), "0");
}

TEST(BCalsTest, LongTextsOverThreeHundredCharacters) {
    // 350 nines plus 1 give a 1 followed by 350 zeros, 351 characters, and subtracting 1 goes
    // back.
    std::string nines(350, '9');
    std::string one(351, '0');
    one[0] = '1';
    EXPECT_EQ(BCals_Add(nines, "1"), one);
    EXPECT_EQ(BCals_Subtract(one, "1"), nines);
    EXPECT_EQ(BCals_Add("-" + nines, "0"), "-" + nines);

    std::string innerSign = nines;
    // A sign far inside the digits, at position 320, still makes the whole text read as 0.
    innerSign[320] = '-';
    EXPECT_EQ(BCals_Add(innerSign, "0"), "0");
    innerSign[320] = '+';
    EXPECT_EQ(BCals_Add(innerSign, "0"), "0");
}

}  // namespace
}  // namespace matgo
