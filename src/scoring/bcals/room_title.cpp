/*
 * Builds the room title by concatenating the stake text, the bonus-pi count and the build number
 * into a fixed template.
 */
#include "scoring/bcals/room_title.h"

#include <string>

namespace matgo {

std::string Room_Title(std::string_view stakePerPoint, int servicePiCount,
                       std::string_view buildNumber) {
    std::string title = "벨모라맞고 게임룸...점당 <";
    title += stakePerPoint;
    title += ">원방  보너스피(";
    title += std::to_string(servicePiCount);
    title += ")장  v";
    title += buildNumber;
    return title;
}

}  // namespace matgo
