/*
 * Moves the first-ppeok bonus for one seat: an amount with a leading "-" is a payment, any other
 * amount is a gain announced in the chat. The seat's money and winnings are updated, as is the
 * account balance for the user's seat, before the panel is redrawn.
 */
#include "scoring/first_ppeok.h"

#include <algorithm>
#include <string>

#include "engine/table_access.h"
#include "opponent/chat_notice.h"
#include "opponent/side_panel.h"
#include "scoring/bcals/bcals.h"
#include "scoring/winnings.h"

namespace matgo {

void 게임_첫뻑(Game& game, int seat, std::string_view amount) {
    if (game.GameInfo.HandState == "F") {
        return;
    }
    PlayerState& player = PlayerAt(game, seat);
    if (amount.starts_with('-')) {
        std::string paid(amount);
        // Every "-" is removed, so the payment reaches Winnings_Adjust and BCals_Subtract as a
        // positive amount.
        paid.erase(std::remove(paid.begin(), paid.end(), '-'), paid.end());
        Winnings_Adjust(game, seat, paid, false);
        player.Money = BCals_Subtract(player.Money, paid);
    } else {
        Winnings_Adjust(game, seat, amount, true);
        player.Money = BCals_Add(player.Money, amount);
        채팅_알림(
            game, "frmGame",
            "<" + player.Name + ">님 첫뻑!으로 [" + std::string(amount) + "원]을 획득하셨습니다 !!",
            0xFFFF, false);
    }
    if (IsUserPlayer(game, seat)) {
        game.Account.Balance = player.Money;
    }
    Panel_DrawPlayer(game, seat);
}

}  // namespace matgo
