// The report of each of the user's hands to the game service, and the service's answer: on
// success its figures replace the locally kept balance and counters.
//
// The amount reported is the change of the user's balance since the hand was dealt: the
// settlement together with a first-ppeok bonus won or paid during the hand. The service's balance
// then agrees with what the user was shown.
#pragma once

#include <string>
#include <string_view>

#include "engine/game.h"

namespace matgo {

// Sends the report of the user's booked hand when signed in online and takes the service's
// answer. result is "W", "L" or "D"; mission "1" when the hand met its mission.
void Report_HandResult(Game& game, std::string_view result, std::string_view mission);
// The payload of that report.
std::string Report_ResultPayload(const Game& game, std::string_view result,
                                 std::string_view mission);

}  // namespace matgo
