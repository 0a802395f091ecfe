// The game's image lists. Each list is one picture file under "images/" holding its pictures side
// by side in cells of one size: picture n (counted from 1) sits at x = (n - 1) * cell width.
// Pictures of a list are shown with the list's transparent colour left out, so a mark laid over a
// card face lets the face show through. The game names list pictures "임리_화투#12" and overlays
// "임리_화투#12+58" (see ImageListPicture); this table says where those pictures are.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/game_window.h"
#include "platform/colour.h"
#include "platform/geometry.h"

namespace matgo {

struct ImageListInfo {
    std::string_view name;
    std::string_view file;  // under "images/"
    int cellWidth;
    int cellHeight;
    int count;  // pictures 1..count
    Colour transparent;
};

inline constexpr Colour kImageListTransparent = kMagenta;

inline constexpr std::array<ImageListInfo, 3> kImageLists{{
    // Card faces 1..48, the card back 49, the placeholder 50, the playable mark 51, bonus cards
    // 52..56, the ppeok marks of the computer's side 57 and the user's side 58, the bomb mark 59
    // and the shake mark 60.
    {"임리_화투", "list_hwatu.png", kCardWidth, kCardHeight, 60, kImageListTransparent},
    // The digits 1..5 of the last five seconds of a user's turn.
    {"임리_타임아웃", "list_timeout.png", 40, 52, 5, kImageListTransparent},
    // The four frames of a bomb burst over a placeholder.
    {"폭탄팡", "list_bomb.png", kCardWidth, kCardHeight, 4, kImageListTransparent},
}};

// A picture of an image list, possibly with a mark of the same list laid over it.
struct ImageListReference {
    const ImageListInfo* list = nullptr;
    int index = 0;
    int overlay = 0;  // 0 when nothing is laid over the picture

    // The cell of picture n in the list's file.
    Rect cell(int n) const {
        return {(n - 1) * list->cellWidth, 0, list->cellWidth, list->cellHeight};
    }
};

const ImageListInfo* ImageList_Find(std::string_view name);
// Reads "list#n" or "list#n+m"; nothing when the list is unknown or an index lies outside it.
std::optional<ImageListReference> ImageList_Parse(std::string_view picture);

}  // namespace matgo
