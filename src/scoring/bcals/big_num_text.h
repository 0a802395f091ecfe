// A money amount's working form read from and written as the decimal text that is the stored form
// of every amount.
#pragma once

#include <string>
#include <string_view>

#include "scoring/bcals/big_num.h"

namespace matgo {

// Blanks at both ends are ignored; an optional "+" or "-" and one or more ASCII digits make a
// number, anything else reads as zero. Leading zeros are dropped and "-0" is plain zero.
BigNum BigNum_Parse(std::string_view text);

// "-" for negative values, then the digits without leading zeros.
std::string BigNum_ToText(const BigNum& number);

}  // namespace matgo
