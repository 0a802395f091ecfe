// The embedded web panels: how a panel sits inside its picture box, loading a page, and the game
// window's three panels (advertisement, ranking, result) with the moments they load.
#pragma once

#include <string>
#include <string_view>

#include "platform/controls.h"
#include "platform/form_controls.h"

namespace matgo {

struct Game;

// The browser is larger than its picture box so that its border and scroll bars stay hidden.
void WebPanel_PlaceInside(WebPanel& panel, const PictureControl& box);
// Loads the address (again, when it is the one already shown).
void WebPanel_Navigate(WebPanel& panel, std::string address);

// When the game window loads: the advertisement, the ranking without a user and the result page.
void frmGame_LoadPanels(Game& game);
// After sign-in: the ranking page of the signed-in user.
void Ranking_ShowUser(Game& game);
// A result window was built: its page loads again.
void webWeb_Refresh(Game& game);
// The result panel's browser finished a document; a real page shows the panel.
void webWeb_DocumentComplete(Game& game, std::string_view address, bool busy);

}  // namespace matgo
