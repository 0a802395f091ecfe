// A money amount as the money displays write it, in Korean number units.
#pragma once

#include <string>
#include <string_view>

namespace matgo {

// The amount with the units 경, 조, 억 and 만 and the suffix "점", e.g. "1234567" ->
// "123만4567점". Below 만 the four lowest digits are dropped once the amount reaches 조.
std::string Money_UnitText(std::string_view amount);

}  // namespace matgo
