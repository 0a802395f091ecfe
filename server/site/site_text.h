// How the site writes what players read: amounts, records, and the particle after a name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace matgo {

// An amount the one way the site writes money, prices included: Korean units of four digits,
// each group with digit grouping, groups apart, e.g. "12345678" -> "1,234만 5,678점",
// "-97500" -> "-9만 7,500점", "40000" -> "4만점". Exact: no group is left out. Whatever lies
// above 경 stays in the 경 group. A text that is not a whole number counts as 0.
std::string SiteText_Money(std::string_view amount);

// "2승 9패 0무".
std::string SiteText_Record(std::int64_t wins, std::int64_t losses, std::int64_t draws);

// The particle 으로 or 로 after the word, as its last sound asks: 로 after a vowel or ㄹ,
// 으로 after any other final consonant. Digits and Latin letters are read as Koreans read them
// ("3" 삼, "tom" 톰); "(으)로" when the last character gives no clue (Hanja, symbols).
std::string SiteText_Ro(std::string_view word);

}  // namespace matgo
