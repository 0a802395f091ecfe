// The right-hand column of the board (each player's character picture, name, balance and
// winnings, the user's rank badge and index line), the fixed board buttons and markers restored
// between hands, and the room title at the top of the board.
#pragma once

#include "engine/game.h"

namespace matgo {

void Panel_DrawPlayer(Game& game, int player);
void Board_DrawButtons(Game& game);
void Board_HideItemButton(Game& game);
void Board_DrawRoomTitle(Game& game);
// Clears the per-player displays of the board between hands.
void Board_ResetDisplays(Game& game);

}  // namespace matgo
