/*
 * Fuzz checks for money texts. Each operand's parsed working form must be well formed, and the
 * sum, the difference, the product and the operand read alone must all be canonical amounts. The
 * operations must then agree: addition and multiplication commute, subtraction undoes addition,
 * multiplying by 1 keeps the amount and by -1 negates it, and the unit text ends in 점. The first
 * rule that fails is returned as text.
 */
#include "scoring/bcals/money_parse_fuzz_entry.h"

#include <string_view>

#include "scoring/bcals/bcals.h"
#include "scoring/bcals/big_num_text.h"
#include "scoring/bcals/money_unit_text.h"

namespace matgo {

namespace {

// An optional "-", then "0" alone or digits without a leading zero; never "-0".
bool isCanonical(std::string_view text) {
    // "-0" fails here, and "-" alone leaves an empty text that fails below.
    if (!text.empty() && text.front() == '-') {
        text.remove_prefix(1);
        if (text == "0") {
            return false;
        }
    }
    // A leading zero, as in "007", is not canonical.
    if (text.empty() || (text.front() == '0' && text.size() > 1)) {
        return false;
    }
    return text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Returns "" when every limb lies in [0, kBigNumBase), the top limb is not zero unless the number
// is the single 0 limb, the sign is 0 or -1, and zero has sign 0.
std::string checkWorkingForm(const BigNum& number, std::string_view what) {
    for (std::int32_t limb : number.limbs) {
        if (limb < 0 || limb >= kBigNumBase) {
            return std::string(what) + ": limb out of range";
        }
    }
    if (number.limbs.empty() || (number.limbs.size() > 1 && number.limbs.back() == 0)) {
        return std::string(what) + ": zero limb on top";
    }
    bool isZero = number.limbs.size() == 1 && number.limbs[0] == 0;
    if ((number.sign != 0 && number.sign != -1) || (isZero && number.sign != 0)) {
        return std::string(what) + ": bad sign";
    }
    return "";
}

std::string checkPair(std::string_view a, std::string_view b) {
    for (std::string_view operand : {a, b}) {
        if (std::string broken = checkWorkingForm(BigNum_Parse(operand), "parse");
            !broken.empty()) {
            return broken;
        }
    }
    // a added to 0 is a as the operations read it; the inverse checks compare against it.
    std::string canonicalA = BCals_Add(a, "0");
    std::string sum = BCals_Add(a, b);
    std::string difference = BCals_Subtract(a, b);
    std::string product = BCals_Multiply(a, b);
    for (const std::string& result : {canonicalA, sum, difference, product}) {
        if (!isCanonical(result)) {
            return "not canonical: " + result;
        }
    }
    if (sum != BCals_Add(b, a) || product != BCals_Multiply(b, a)) {
        return "operations do not commute";
    }
    if (BCals_Subtract(sum, b) != canonicalA || BCals_Add(difference, b) != canonicalA) {
        return "subtraction does not undo addition";
    }
    if (BCals_Multiply(a, "1") != canonicalA || BCals_Multiply(a, "-1") != BCals_Subtract("0", a)) {
        return "multiplication by one changes the amount";
    }
    std::string shown = Money_UnitText(a);
    // The last three bytes are compared, the UTF-8 length of 점.
    if (shown.size() < 3 || shown.substr(shown.size() - 3) != "점") {
        return "unit text without 점: " + shown;
    }
    return "";
}

}  // namespace

std::string MoneyParse_FuzzOne(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    // "5|-3" gives "5" and "-3"; any later bar stays in the second operand.
    std::size_t bar = input.find('|');
    if (bar == std::string_view::npos) {
        return checkPair(input, input);
    }
    return checkPair(input.substr(0, bar), input.substr(bar + 1));
}

}  // namespace matgo
