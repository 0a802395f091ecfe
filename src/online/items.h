// Items: the item button's checks, the item window that lists the user's items and asks the game
// server to consume the chosen ones, and their effect on the next hand (more service pi cards, a
// higher stake per point). The effects last until the end of the user's next hand.
#pragma once

#include <array>
#include <string_view>

#include "engine/game.h"

namespace matgo {

// The items in the order of the server's count list.
constexpr std::array<std::string_view, kItemCount> kItemNames{
    "서비스피 2장 아이템", "서비스피 3장 아이템", "서비스피 4장 아이템", "서비스피 5장 아이템",
    "점당 200점 아이템",   "점당 300점 아이템",   "점당 400점 아이템",   "점당 500점 아이템",
};

// The item button's action once its release has been shown.
void Item_ButtonAction(Game& game);
// Opens the item window (or leaves an open one as it is); the counts are asked for shortly after.
void frmItem_Load(Game& game);
// Closes an open item window.
void frmItem_Unload(Game& game);
// The list request, once, half a second after the window opened.
void tmrItem_Timer(Game& game);
// Choosing an option of a group clears the others of that group; a disabled option is not taken.
void optService_Click(Game& game, int index);
void optJumsu_Click(Game& game, int index);
void cmdMenu_Click(Game& game, int index);

}  // namespace matgo
