#include "scoring/bcals/bcals.h"

#include "scoring/bcals/big_num.h"
#include "scoring/bcals/big_num_text.h"

namespace matgo {

std::string BCals_Add(std::string_view a, std::string_view b) {
    return BigNum_ToText(BigNum_Add(BigNum_Parse(a), BigNum_Parse(b)));
}

std::string BCals_Subtract(std::string_view a, std::string_view b) {
    return BigNum_ToText(BigNum_Subtract(BigNum_Parse(a), BigNum_Parse(b)));
}

std::string BCals_Multiply(std::string_view a, std::string_view b) {
    return BigNum_ToText(BigNum_Multiply(BigNum_Parse(a), BigNum_Parse(b)));
}

}  // namespace matgo
