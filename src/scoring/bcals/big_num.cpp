/*
 * Signed arithmetic on base-10000 limb numbers, built from magnitude compare, add, subtract and
 * multiply. The signed operations choose a magnitude routine by the operands' signs and set the
 * result's sign through withSign, which gives zero sign 0. Add, subtract and multiply trim top
 * zero limbs, and the limb-count comparison relies on that.
 */
#include "scoring/bcals/big_num.h"

namespace matgo {

namespace {

bool isZero(const BigNum& x) {
    return x.limbs.size() == 1 && x.limbs[0] == 0;
}

bool isOne(const BigNum& x) {
    return x.limbs.size() == 1 && x.limbs[0] == 1;
}

void dropTopZeroLimbs(std::vector<std::int32_t>& limbs) {
    while (limbs.size() > 1 && limbs.back() == 0) {
        limbs.pop_back();
    }
}

BigNum withSign(BigNum magnitude, std::int32_t sign) {
    magnitude.sign = isZero(magnitude) ? 0 : sign;
    return magnitude;
}

// |x| - |y| with the sign of the difference.
BigNum differenceOfMagnitudes(const BigNum& x, const BigNum& y) {
    // The magnitudes are compared first so that SubtractMagnitude gets the larger one. For
    // example, 3 and 5 subtract 3 from 5 and give -2.
    int order = BigNum_CompareMagnitude(x, y);
    if (order < 0) {
        return withSign(BigNum_SubtractMagnitude(y, x), -1);
    }
    if (order > 0) {
        return BigNum_SubtractMagnitude(x, y);
    }
    return BigNum{};
}

}  // namespace

int BigNum_CompareMagnitude(const BigNum& x, const BigNum& y) {
    // This holds only for trimmed numbers: with no top zero limbs, more limbs means a larger
    // magnitude.
    if (x.limbs.size() != y.limbs.size()) {
        return x.limbs.size() < y.limbs.size() ? -1 : 1;
    }
    for (std::size_t i = x.limbs.size(); i-- > 0;) {
        if (x.limbs[i] != y.limbs[i]) {
            return x.limbs[i] < y.limbs[i] ? -1 : 1;
        }
    }
    return 0;
}

BigNum BigNum_AddMagnitude(const BigNum& x, const BigNum& y) {
    const BigNum& longer = x.limbs.size() >= y.limbs.size() ? x : y;
    const BigNum& shorter = x.limbs.size() >= y.limbs.size() ? y : x;
    BigNum sum;
    // One spare limb holds the final carry, so 9999 + 1 gives limbs {0, 1}.
    sum.limbs.assign(longer.limbs.size() + 1, 0);
    std::int32_t carry = 0;
    for (std::size_t i = 0; i < longer.limbs.size(); ++i) {
        std::int32_t s =
            longer.limbs[i] + (i < shorter.limbs.size() ? shorter.limbs[i] : 0) + carry;
        sum.limbs[i] = s % kBigNumBase;
        carry = s / kBigNumBase;
    }
    sum.limbs.back() = carry;
    dropTopZeroLimbs(sum.limbs);
    return sum;
}

BigNum BigNum_SubtractMagnitude(const BigNum& x, const BigNum& y) {
    BigNum difference;
    difference.limbs.assign(x.limbs.size(), 0);
    std::int32_t borrow = 0;
    for (std::size_t i = 0; i < x.limbs.size(); ++i) {
        std::int32_t d = x.limbs[i] - (i < y.limbs.size() ? y.limbs[i] : 0) - borrow;
        borrow = d < 0 ? 1 : 0;
        difference.limbs[i] = d < 0 ? d + kBigNumBase : d;
    }
    dropTopZeroLimbs(difference.limbs);
    return difference;
}

BigNum BigNum_MultiplyMagnitude(const BigNum& x, const BigNum& y) {
    if (isZero(x) || isZero(y)) {
        return BigNum{};
    }
    if (isOne(y)) {
        return BigNum{0, x.limbs};
    }
    if (isOne(x)) {
        return BigNum{0, y.limbs};
    }
    // Every partial product is carried at once, so no work limb grows past about 10^8.
    BigNum product;
    // x.size() + y.size() limbs hold any product, so 9999 * 9999 = 99980001 fills limbs {1, 9998}.
    product.limbs.assign(x.limbs.size() + y.limbs.size(), 0);
    std::vector<std::int32_t>& work = product.limbs;
    for (std::size_t j = 0; j < y.limbs.size(); ++j) {
        for (std::size_t k = 0; k < x.limbs.size(); ++k) {
            work[j + k] += x.limbs[k] * y.limbs[j];
            work[j + k + 1] += work[j + k] / kBigNumBase;
            work[j + k] %= kBigNumBase;
        }
    }
    dropTopZeroLimbs(work);
    return product;
}

BigNum BigNum_Add(const BigNum& a, const BigNum& b) {
    if (a.sign == b.sign) {
        return withSign(BigNum_AddMagnitude(a, b), a.sign);
    }
    // The signs differ, so the result is the positive operand's magnitude minus the negative
    // one's. With a = 5 and b = -8 it is 5 - 8 = -3.
    return a.sign == 0 ? differenceOfMagnitudes(a, b) : differenceOfMagnitudes(b, a);
}

BigNum BigNum_Subtract(const BigNum& a, const BigNum& b) {
    if (a.sign == b.sign) {
        // With both positive, the result is |a| - |b|. With both negative it is |b| - |a|, so -2 -
        // (-7) = 7 - 2 = 5.
        return a.sign == 0 ? differenceOfMagnitudes(a, b) : differenceOfMagnitudes(b, a);
    }
    // Opposite signs add the magnitudes and keep a's sign, so -4 - 6 = -10.
    return withSign(BigNum_AddMagnitude(a, b), a.sign);
}

BigNum BigNum_Multiply(const BigNum& a, const BigNum& b) {
    // A zero product gets sign 0 from withSign even when the signs differ.
    return withSign(BigNum_MultiplyMagnitude(a, b), a.sign == b.sign ? 0 : -1);
}

}  // namespace matgo
