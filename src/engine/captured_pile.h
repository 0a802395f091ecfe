// The captured piles and what moves cards into them: adding, removing and laying out pile rows,
// bonus cards turned up from the stock or played from the hand, the sweep check, the ppeok counter
// and the pi transfers between the players.
#pragma once

#include "engine/game.h"

namespace matgo {

void Stock_FlipBonus(Game& game);
void Pile_Add(Game& game, int player, int card, bool showFace);
void Pile_Remove(Game& game, int player, int kind, int card);
void Pile_Layout(Game& game, int player, int kind, int newCard);
void Pile_TakeServiceCard(Game& game, int player, int card);
// side: true for the played card's month (HandMonth), false for the flipped card's (FlipMonth).
void Floor_ResetMonth(Game& game, bool handSide);
bool 체크_판쓸이(Game& game, int player);
void 진행_뻑수올리기(Game& game, int player, const CardList& stack);
void 진행_패한장씩줘(Game& game, int receiver);
void 진행_패두장씩줘(Game& game, int receiver);
void 진행_패세장씩줘(Game& game, int receiver);

}  // namespace matgo
