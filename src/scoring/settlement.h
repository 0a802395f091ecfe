// The end of a hand: the normal win, the draw and the special win (chongtong, three ppeok) with
// their chat lines, result picture and sounds, and the booking of the result for each player.
#pragma once

#include <string_view>

#include "engine/game.h"

namespace matgo {

void 생성_게임결과창(Game& game, int seat);
void 생성_무승부결과창(Game& game);
// kind "C" for chongtong, "P" for three ppeok.
void 생성_특별결과창(Game& game, int seat, std::string_view kind);
// result "W", "L" or "D" in any case; amount without sign; mission "1" when met.
void 게임_결과(Game& game, int seat, std::string_view result, std::string_view amount,
               std::string_view mission);

}  // namespace matgo
