// The set-ups of the decision panels: the questions (shake, September animal, two-card choice),
// which wait for the user's answer or their countdown, and the information panels (a shake, a
// chongtong), shown for two seconds.
#pragma once

#include <string_view>

#include "engine/game.h"

namespace matgo {

void 게임_흔듬폼셋팅(Game& game, int card);
void 게임_흔듬확인폼셋팅(Game& game, int player, int card);
void 게임_총통폼셋팅(Game& game, int player, int month);
void 게임_구열폼셋팅(Game& game);
void 게임_선택폼셋팅(Game& game, int cardA, int cardB, int played, std::string_view flag);

}  // namespace matgo
