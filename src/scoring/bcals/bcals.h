// Money as text: every amount (balance, stake, winnings, bonus) is a decimal digit string with an
// optional leading "-", of any length. These are the only operations on amounts: exact addition,
// subtraction and multiplication of such texts, the amount in Korean number units for the money
// displays, and the room title shown at the top of the board.
#pragma once

#include <string>
#include <string_view>

namespace matgo {

// A text that is not a whole number (after blanks at both ends are ignored) counts as 0, so
// "1,000", "4.2" and "" all read as 0. Results have no leading zeros and are never "-0".
std::string BCals_Add(std::string_view a, std::string_view b);
std::string BCals_Subtract(std::string_view a, std::string_view b);
std::string BCals_Multiply(std::string_view a, std::string_view b);

// The amount with the units 경, 조, 억 and 만 and the suffix "점", e.g. "1234567" ->
// "123만4567점". Below 만 the four lowest digits are dropped once the amount reaches 조.
std::string Money_UnitText(std::string_view amount);

// "벨모라맞고 게임룸...점당 <stake>원방  보너스피(<count>)장  v<build>".
std::string Room_Title(std::string_view stakePerPoint, int servicePiCount,
                       std::string_view buildNumber);

}  // namespace matgo
