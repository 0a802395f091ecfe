// The turn cycle up to the flip: the start of a player's turn, the card played from the hand
// with its two-card choice, and the choice made for a played or a flipped card.
#pragma once

#include <string_view>

#include "engine/game.h"

namespace matgo {

void 게임_차례(Game& game, std::string_view name);
void 타이머_차례시작(Game& game, std::string_view player);
void Turn_StopTimer(Game& game);
void 게임_카드이동(Game& game, int player, int card, int power);
// flag "T": the choice for the played card; any other flag: the choice for the flipped card.
void 게임_패선택(Game& game, int player, std::string_view flag, int card, int chosen);

}  // namespace matgo
