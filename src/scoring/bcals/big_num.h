// The working form of a money amount during one calculation: a sign and base-10000 limbs of any
// length, and the magnitude and signed operations that the text-level money arithmetic uses (its
// text form: big_num_text.h).
#pragma once

#include <cstdint>
#include <vector>

namespace matgo {

inline constexpr std::int32_t kBigNumBase = 10000;

// Zero is one limb holding 0 with sign 0; the most significant limb is non-zero unless there is
// only one. The limb count n of the description is limbs.size().
struct BigNum {
    std::int32_t sign = 0;               // 0 for zero and positive values, -1 for negative
    std::vector<std::int32_t> limbs{0};  // least significant first, each 0 .. 9999
};

// -1, 0 or 1 as |x| is smaller than, equal to or larger than |y|.
int BigNum_CompareMagnitude(const BigNum& x, const BigNum& y);

// The magnitude operations ignore the signs and return sign 0.
BigNum BigNum_AddMagnitude(const BigNum& x, const BigNum& y);
// |x| - |y|, where |x| is not smaller than |y|.
BigNum BigNum_SubtractMagnitude(const BigNum& x, const BigNum& y);
BigNum BigNum_MultiplyMagnitude(const BigNum& x, const BigNum& y);

BigNum BigNum_Add(const BigNum& a, const BigNum& b);
BigNum BigNum_Subtract(const BigNum& a, const BigNum& b);
BigNum BigNum_Multiply(const BigNum& a, const BigNum& b);

}  // namespace matgo
