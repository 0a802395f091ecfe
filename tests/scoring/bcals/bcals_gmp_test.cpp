// Random operands checked against GMP: any length, both signs, leading zeros, blanks around, a
// "+" sign, and texts that are not numbers (which must act as 0).
#include <gmp.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "scoring/bcals/bcals.h"

namespace matgo {
namespace {

// Draws one operand, which is both its text and the value GMP holds for it. The value is owned
// through the mpz_t, which is why copying is deleted.
class Operand {
  public:
    explicit Operand(std::mt19937_64& random) : random_(random) {
        mpz_init(value_);
        std::string digits = randomDigits();
        // About a quarter of the non-empty digit strings get "-" and an eighth of the rest get
        // "+". An empty string stays unsigned, and its value stays at the 0 set by mpz_init.
        if (!digits.empty() && upTo(4) == 0) {
            text_ = "-" + digits;
        } else if (!digits.empty() && upTo(8) == 0) {
            text_ = "+" + digits;
        } else {
            text_ = digits;
        }
        if (!digits.empty()) {
            // Skips a "+" so that GMP sees only digits after an optional "-".
            mpz_set_str(value_, text_.c_str() + (text_[0] == '+' ? 1 : 0), 10);
        }
        // Spoiling comes before the padding, so the blanks added next never count as the foreign
        // character.
        if (upTo(10) == 0) {
            spoil();
        }
        if (upTo(6) == 0) {
            text_ = blanks() + text_ + blanks();
        }
    }
    ~Operand() { mpz_clear(value_); }
    Operand(const Operand&) = delete;
    Operand& operator=(const Operand&) = delete;

    const std::string& text() const { return text_; }
    const mpz_t& value() const { return value_; }

  private:
    std::uint64_t upTo(std::uint64_t bound) { return random_() % bound; }

    std::string randomDigits() {
        // One operand in 50 gets up to 700 digits and the rest up to 60; a length of 0 is
        // possible.
        std::string digits(upTo(50) == 0 ? upTo(701) : upTo(61), '0');
        // One operand in five starts with zeros; for example, six digits with three zeros give
        // "000" and three random digits. The count may cover the whole string.
        std::uint64_t leadingZeros = upTo(5) == 0 ? upTo(digits.size() + 1) : 0;
        for (std::size_t i = leadingZeros; i < digits.size(); ++i) {
            digits[i] = static_cast<char>('0' + upTo(10));
        }
        return digits;
    }

    std::string blanks() {
        std::string text(upTo(3), ' ');
        for (char& c : text) {
            c = upTo(2) == 0 ? ' ' : '\t';
        }
        return text;
    }

    // Puts a character that no whole number holds somewhere in the text; it then reads as 0.
    void spoil() {
        // Brace initialisation adds no terminator, so sizeof is 10 and the NUL itself can be
        // inserted.
        static constexpr char kForeign[] = {'.', ',', 'e', 'E', '-', '+', ' ', 'x', '$', '\0'};
        std::size_t at = upTo(text_.size() + 1);
        char c = kForeign[upTo(sizeof kForeign)];
        // A sign at the front of plain digits, or a blank at either end, would still read as a
        // number, so '.' takes its place.
        bool harmlessSign = at == 0 && (c == '-' || c == '+') && !text_.empty() &&
                            text_[0] >= '0' && text_[0] <= '9';
        bool harmlessBlank = c == ' ' && (at == 0 || at == text_.size());
        if (harmlessSign || harmlessBlank) {
            c = '.';
        }
        text_.insert(at, 1, c);
        mpz_set_ui(value_, 0);
    }

    std::mt19937_64& random_;
    std::string text_;
    mpz_t value_;
};

std::string textOf(const mpz_t value) {
    // Two bytes over mpz_sizeinbase leave room for a "-" and the NUL. The resize drops the spare
    // byte, since the base-10 size may be one too high.
    std::string text(mpz_sizeinbase(value, 10) + 2, '\0');
    mpz_get_str(text.data(), 10, value);
    text.resize(text.find('\0'));
    return text;
}

void checkAgainstGmp(std::uint64_t seed,
                     const std::function<std::string(std::string_view, std::string_view)>& ours,
                     void (*gmp)(mpz_ptr, mpz_srcptr, mpz_srcptr)) {
    // A fixed seed makes each run meet the same 4000 pairs; ASSERT stops at the first mismatch and
    // prints both texts.
    std::mt19937_64 random(seed);
    mpz_t expected;
    mpz_init(expected);
    for (int i = 0; i < 4000; ++i) {
        Operand a(random);
        Operand b(random);
        gmp(expected, a.value(), b.value());
        ASSERT_EQ(ours(a.text(), b.text()), textOf(expected))
            << "case " << i << ": \"" << a.text() << "\", \"" << b.text() << '"';
    }
    mpz_clear(expected);
}

TEST(BCalsGmpTest, AddMatchesGmp) {
    checkAgainstGmp(1, BCals_Add, mpz_add);
}

TEST(BCalsGmpTest, SubtractMatchesGmp) {
    checkAgainstGmp(2, BCals_Subtract, mpz_sub);
}

TEST(BCalsGmpTest, MultiplyMatchesGmp) {
    checkAgainstGmp(3, BCals_Multiply, mpz_mul);
}

TEST(BCalsGmpTest, CompareMatchesGmp) {
    std::mt19937_64 random(4);
    for (int i = 0; i < 4000; ++i) {
        Operand a(random);
        // Every fourth pair compares a text with itself, so that equal amounts are met as well.
        Operand b(random);
        const std::string& right = i % 4 == 0 ? a.text() : b.text();
        const int expected = mpz_cmp(a.value(), i % 4 == 0 ? a.value() : b.value());
        // mpz_cmp returns a sign with any magnitude, so it is folded into -1, 0 or 1.
        ASSERT_EQ(BCals_Compare(a.text(), right), (expected > 0) - (expected < 0))
            << "case " << i << ": \"" << a.text() << "\", \"" << right << '"';
    }
}

}  // namespace
}  // namespace matgo
