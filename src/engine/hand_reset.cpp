/*
 * Returns a game to its between-hands form. clearHandRecords zeroes the players' counters, empties
 * the boards' piles and hands, and resets the hand's info, turn record, floor slots and ppeok
 * owners. clearWindowControls then hides and untags the window's controls and, only when the game
 * is presented, erases each player's status digits. Game_ResetHand runs the two in that order, and
 * clearHandCounters is also used by the set-up of a hand.
 */
#include "engine/hand_reset.h"

#include "engine/table_access.h"
#include "opponent/board_drawing.h"

namespace matgo {

namespace {

void clearHandRecords(Game& game) {
    for (PlayerState& player : game.Players) {
        clearHandCounters(player);
    }
    for (PlayerBoard& board : game.Boards) {
        board.PileCount.fill(0);
        board.Tally = {};
        for (auto& row : board.CapturedPile) {
            row.fill(-1);
        }
        board.Hand.fill(-1);
    }
    game.GameInfo.CurrentPlayer = -1;
    game.GameInfo.CurrentMission = -1;
    // "F" is the finished state that HandState_Is tests, so the next start is not refused as a
    // hand still running.
    game.GameInfo.HandState = "F";
    game.GameInfo.ThreeGoFlag = 0;
    game.GameInfo.AwaitingUserPlay = false;
    game.TurnInfo = TurnInfoRecord{};
    for (FloorSlotInfo& slot : game.FloorSlots) {
        slot.Occupied = 0;
    }
    game.PpeokOwner.fill(-1);
    // A September choice can turn this card into double pi during a hand; each reset makes it a
    // Yeol again.
    CardAt(game, kSeptemberAnimal).Kind = Yeol;
}

void clearWindowControls(Game& game) {
    GameWindow& window = game.window;
    window.쉐입_차례표시.Visible = false;
    window.쉐입_차례표시.Tag = "0";
    window.겜차례타이머.setEnabled(false);
    window.픽쳐_미션수행.Tag = "N";
    for (Label& label : window.lblPinum) {
        label.Visible = false;
        label.Caption = "0";
    }
    window.임지_타임아웃.Visible = false;
    window.lblMessage.Caption.clear();
    window.lblMessage.Visible = false;
    for (auto* placeholders : {&window.폭탄패, &window.폭탄패1}) {
        for (PictureControl& image : *placeholders) {
            image.Visible = false;
            image.Tag.clear();
        }
    }
    for (int card = 0; card < kCardTableSize; ++card) {
        PictureControl& image = CardImage(game, card);
        image.Visible = false;
        image.Tag.clear();
        // Card 0 keeps its picture while every other card's picture is cleared.
        if (card > 0) {
            image.Picture.clear();
        }
    }
    // The status digits are only drawn: a game nobody watches has none to erase.
    if (!game.Presenting) {
        return;
    }
    for (int player = 0; player < kPlayers; ++player) {
        Status_Score(game, player, true);
        Status_GoCount(game, player, true);
        Status_ShakeCount(game, player, true);
        Status_PpeokCount(game, player, true);
    }
}

}  // namespace

// Only the per-hand counters go to zero; name, money, win and loss records and TurnOrder are left
// as they are.
void clearHandCounters(PlayerState& player) {
    player.TurnCount = 0;
    player.GoCount = 0;
    player.LastGoScore = 0;
    player.Score = 0;
    player.ShakeCount = 0;
    player.PpeokCount = 0;
    player.YeolSevenFlag = 0;
    player.GwangPoints = 0;
    player.PiPoints = 0;
    player.PiValue = 0;
    player.GodoriShown = 0;
    player.CheongdanShown = 0;
    player.ChodanShown = 0;
    player.HongdanShown = 0;
    player.GwangCount = 0;
    player.PiCardCount = 0;
    player.YeolCount = 0;
    player.TtiCount = 0;
    player.CapturedCount = 0;
}

void Game_ResetHand(Game& game) {
    clearHandRecords(game);
    clearWindowControls(game);
}

}  // namespace matgo
