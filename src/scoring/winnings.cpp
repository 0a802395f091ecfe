/*
 * Changes a player's winnings by a text amount through BCals_Add or BCals_Subtract, then redraws
 * that player's side panel.
 */
#include "scoring/winnings.h"

#include "engine/table_access.h"
#include "opponent/side_panel.h"
#include "scoring/bcals/bcals.h"

namespace matgo {

void Winnings_Adjust(Game& game, int player, std::string_view amount, bool add) {
    PlayerState& state = PlayerAt(game, player);
    state.Winnings =
        add ? BCals_Add(state.Winnings, amount) : BCals_Subtract(state.Winnings, amount);
    Panel_DrawPlayer(game, player);
}

}  // namespace matgo
