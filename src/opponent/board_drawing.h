// Drawing on the board: card faces plain and enlarged, hint marks on the user's hand, bomb
// placeholders, the status digits of each player, shadowed text and the earthquake.
//
// Card images show their `Picture`. While a card slides enlarged by power it also carries a canvas
// holding the enlarged face; showing the plain face again drops that canvas.
#pragma once

#include <string>
#include <string_view>

#include "engine/game.h"

namespace matgo {

// The image list of the card faces and marks.
constexpr std::string_view kCardImageList = "임리_화투";
constexpr int kCardBackIndex = 49;
constexpr int kPlaceholderIndex = 50;
constexpr int kPlayableMark = 51;
// The ppeok marks: the computer's side at 57, the user's at 58.
constexpr int kPpeokMark = 57;
constexpr int kBombMark = 59;
constexpr int kShakeMark = 60;
// The clean board picture; erasing anything on the board copies the same rectangle from it.
constexpr std::string_view kBoardBackground = "img_groom.jpg";

// The card back, shown by the stock and every face-down card.
inline const std::string kCardBackPicture = ImageListPicture(kCardImageList, kCardBackIndex);
inline const std::string kPlaceholderPicture = ImageListPicture(kCardImageList, kPlaceholderIndex);

void Draw_ShadowText(PictureControl& picture, std::string_view text, Colour fore, Colour shadow,
                     int offset, int x, int y, bool bold, int size = 9);
void 생성_지진효과(Game& game);
void Card_DrawPowered(Game& game, int card, int width, int height);
// The face's picture on a card's image, dropping an enlarged face's canvas.
void Card_SetFacePicture(PictureControl& image, int card);
// Inline because cards are turned face up by the dozen a turn, and when nobody watches that
// is no more than the image's flags.
inline void Card_ShowFace(Game& game, int card) {
    PictureControl& image = game.window.카드[static_cast<std::size_t>(card)];
    if (game.Presenting) {
        Card_SetFacePicture(image, card);
    }
    image.Visible = true;
    game.window.zOrder.bringToFront(image);
}
// The hint marks on the user's hand, set at every turn; inline so that an unwatched game, which
// shows none, pays no call for them.
void Hand_PaintHints(Game& game, bool show);
inline void Hand_ShowHints(Game& game, bool show) {
    if (game.Presenting) {
        Hand_PaintHints(game, show);
    }
}
// side: the board side as text ("0" computer, "1" user) given to the placeholder's tag.
void Placeholder_Show(Game& game, PictureControl& image, int side, int slot);
// The score digits; with erase, both players' score areas are cleared. Inline because the score
// is recounted many times a hand, and when nobody watches that draws nothing.
void Status_PaintScore(Game& game, int player, bool erase);
inline void Status_Score(Game& game, int player, bool erase) {
    if (game.Presenting) {
        Status_PaintScore(game, player, erase);
    }
}
// The one-digit counts beside a player's score; like the score, drawn only where someone watches.
void Status_GoCount(Game& game, int player, bool erase);
void Status_ShakeCount(Game& game, int player, bool erase);
void Status_PpeokCount(Game& game, int player, bool erase);
// The face picture of a card in the card image list.
const std::string& Card_FacePicture(int card);
// A card face with a mark of the image list (kPlayableMark..kShakeMark) laid over it
// (ImageListOverlay).
const std::string& Card_OverlayPicture(int card, int mark);
// Repaints an area of the board picture from the clean board.
void Board_Repaint(Game& game, Rect area);

}  // namespace matgo
