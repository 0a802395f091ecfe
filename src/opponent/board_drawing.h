// Drawing on the board: card faces plain and enlarged, hint marks on the user's hand, bomb
// placeholders, the status digits of each player, shadowed text and the earthquake.
#pragma once

#include <string>
#include <string_view>

#include "engine/game.h"

namespace matgo {

void Draw_ShadowText(PictureControl& picture, std::string_view text, Colour fore, Colour shadow,
                     int offset, int x, int y, bool bold, int size = 9);
void 생성_지진효과(Game& game);
void Card_DrawPowered(Game& game, int card, int width, int height);
void Card_ShowFace(Game& game, int card);
void Hand_ShowHints(Game& game, bool show);
// side: the board side as text ("0" computer, "1" user) given to the placeholder's tag.
void Placeholder_Show(Game& game, PictureControl& image, int side, int slot);
void Status_Score(Game& game, int player, bool erase);
void Status_GoCount(Game& game, int player, bool erase);
void Status_ShakeCount(Game& game, int player, bool erase);
void Status_PpeokCount(Game& game, int player, bool erase);
// The face picture of a card in the card image list.
std::string Card_FacePicture(int card);

}  // namespace matgo
