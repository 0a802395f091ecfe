// The room title shown at the top of the board.
#pragma once

#include <string>
#include <string_view>

namespace matgo {

// "벨모라맞고 게임룸...점당 <stake>원방  보너스피(<count>)장  v<build>".
std::string Room_Title(std::string_view stakePerPoint, int servicePiCount,
                       std::string_view buildNumber);

}  // namespace matgo
