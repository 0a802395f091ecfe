/*
 * Writes money, game records and the 으로/로 particle as the site shows them. An amount goes through
 * BCals_Add, then splits into four-digit groups from the lowest up. Each non-empty group gets
 * commas and its Korean unit, and the groups are joined from the highest down. The particle
 * follows from the final sound of the word's last character, read from its Hangul syllable, digit
 * or Latin letter.
 */
#include "site/site_text.h"

#include <array>
#include <vector>

#include "online/utf8_text.h"
#include "scoring/bcals/bcals.h"

namespace matgo {

namespace {

constexpr std::array<std::string_view, 5> kUnits = {"", "만", "억", "조", "경"};

std::string withCommas(std::string_view digits) {
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit whose count of remaining digits is a multiple of three:
        // "1234" gives "1,234", and "567" gets none.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return out;
}

// The groups from the lowest up, each its digits without leading zeros, "" when all zeros.
std::vector<std::string> unitGroups(std::string_view digits) {
    std::vector<std::string> groups;
    std::size_t end = digits.size();
    while (end > 0) {
        const bool top = groups.size() + 1 == kUnits.size();
        // The fifth group (경) takes every digit still left, so nothing above 경 is cut off. Example
        // "12345678": first "5678", then "1234".
        const std::size_t begin = top || end < 4 ? 0 : end - 4;
        const std::string_view group = digits.substr(begin, end - begin);
        const std::size_t first = group.find_first_not_of('0');
        // Leading zeros go, so "0500" becomes "500" and "0000" becomes "", and its unit is
        // skipped.
        groups.emplace_back(first == std::string_view::npos ? "" : group.substr(first));
        end = begin;
    }
    return groups;
}

enum class Final { Vowel, Rieul, Other, Unknown };

Final finalOfLatin(char32_t last, char32_t before) {
    // Setting this bit turns ASCII capitals into lower case and leaves lower case as it is.
    const char32_t c = last | 0x20;  // lower case
    if (c == 'l') {
        return Final::Rieul;
    }
    // As Koreans write the word: "tom" 톰, "cat" 캣, "jacob" 제이콥, "kang" 강; "david" 데이비드.
    const bool closed = c == 'm' || c == 'n' || c == 'k' || c == 'p' || c == 't' || c == 'c' ||
                        c == 'b' || (c == 'g' && (before | 0x20) == 'n');
    return closed ? Final::Other : Final::Vowel;
}

Final finalOf(char32_t last, char32_t before) {
    if (last >= 0xAC00 && last <= 0xD7A3) {
        // By Unicode's Hangul composition, the final consonant's index is the offset modulo 28: 0
        // means no final and 8 means ㄹ.
        const int jong = static_cast<int>((last - 0xAC00) % 28);
        return jong == 0 ? Final::Vowel : jong == 8 ? Final::Rieul : Final::Other;
    }
    if (last >= '0' && last <= '9') {
        // 영 일 이 삼 사 오 육 칠 팔 구
        constexpr std::array<Final, 10> kDigits = {
            Final::Other, Final::Rieul, Final::Vowel, Final::Other, Final::Vowel,
            Final::Vowel, Final::Other, Final::Rieul, Final::Rieul, Final::Vowel};
        return kDigits[last - '0'];
    }
    if ((last | 0x20) >= 'a' && (last | 0x20) <= 'z') {
        return finalOfLatin(last, before);
    }
    return Final::Unknown;
}

}  // namespace

std::string SiteText_Money(std::string_view amount) {
    // Adding zero through BCals_Add gives the amount in the arithmetic's own form, and that form
    // is what gets split into groups.
    const std::string text = BCals_Add(amount, "0");
    const bool negative = text.starts_with('-');
    const std::vector<std::string> groups =
        unitGroups(std::string_view(text).substr(negative ? 1 : 0));
    std::string shown;
    // Goes from the highest group down and skips empty groups. Example "40000": groups "" and "4"
    // give "4만점".
    for (std::size_t i = groups.size(); i-- > 0;) {
        if (!groups[i].empty()) {
            shown += (shown.empty() ? "" : " ") + withCommas(groups[i]) + std::string(kUnits[i]);
        }
    }
    // All groups empty means zero, which is shown without a sign.
    if (shown.empty()) {
        return "0점";
    }
    return (negative ? "-" : "") + shown + "점";
}

std::string SiteText_Record(std::int64_t wins, std::int64_t losses, std::int64_t draws) {
    return std::to_string(wins) + "승 " + std::to_string(losses) + "패 " + std::to_string(draws) +
           "무";
}

std::string SiteText_Ro(std::string_view word) {
    const auto points = Utf8_CodePoints(word);
    // Text that is not valid UTF-8, and an empty word, both get the neutral form.
    if (!points || points->empty()) {
        return "(으)로";
    }
    const char32_t last = points->back();
    // This is 0 for a one-character word; it only matters for the "ng" test.
    const char32_t before = points->size() > 1 ? (*points)[points->size() - 2] : 0;
    switch (finalOf(last, before)) {
        case Final::Vowel:
        case Final::Rieul:
            return "로";
        case Final::Other:
            return "으로";
        case Final::Unknown:
            break;
    }
    return "(으)로";
}

}  // namespace matgo
