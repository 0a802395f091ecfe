/*
 * Sets up a Game from a record and ends a hand early. Record_Deal checks the deal order before it
 * writes the account, stake, service pi count and first player. It then hands the card count,
 * order and first player to the engine's start, mission and turn calls, in that order. Hand_CutOff
 * marks the hand finished, silences its timers and panels, and then resets the hand.
 */
#include "records/record_deal.h"

#include <string>

#include "engine/deck.h"
#include "engine/hand_reset.h"
#include "engine/hand_start.h"
#include "engine/turn.h"
#include "scoring/mission_play.h"

namespace matgo {

bool Record_Deal(Game& game, const HandRecord& setup) {
    // The check comes before any write, so a refused order leaves the game untouched.
    if (!DealOrder_IsValid(setup.dealOrder, static_cast<int>(setup.dealOrder.size() / 2))) {
        return false;
    }
    AccountRecord& account = game.Account;
    account.Balance = std::to_string(setup.userBalance);
    account.ContestEntered = setup.missionsLeft == kUnlimitedMissions ? "T" : "F";
    // An unlimited record restores a contest entry "T" with a literal 5 as the count. A limited
    // record restores its own count.
    account.MissionsLeft =
        setup.missionsLeft == kUnlimitedMissions ? std::int16_t{5} : setup.missionsLeft;
    game.StakePerPoint = std::to_string(setup.stake);
    GameInfoRecord& info = game.GameInfo;
    info.ServicePiCount = static_cast<std::int16_t>(setup.servicePi());
    // An empty first-player name stands for the computer, matching the recorder's test against the
    // account name.
    info.FirstPlayerName = setup.computerFirst ? std::string() : account.Name;

    게임_시작(game, 48 + info.ServicePiCount, setup.dealOrder, info.FirstPlayerName);
    게임_미션(game, setup.mission);
    게임_차례(game, info.FirstPlayerName);
    return true;
}

void Hand_CutOff(Game& game) {
    GameWindow& window = game.window;
    // A HandState of "F" is also what the headless loop waits for to count a hand as ended.
    game.GameInfo.HandState = "F";
    Turn_StopTimer(game);
    for (TimerControl* timer : {&window.tmrGostop, &window.tmrGuja, &window.tmrSelect,
                                &window.tmrWave, &window.겜폭탄타이머, &window.타머_파워바}) {
        timer->setEnabled(false);
    }
    for (PictureControl* panel : {&window.picGostop, &window.picGuja, &window.picSelect,
                                  &window.picWave, &window.picCommon, &window.picResult}) {
        panel->Visible = false;
    }
    window.PanelTick = 0;
    // Resetting runs last, after every timer is disabled, so no tick can act on a table that is
    // being cleared.
    Game_ResetHand(game);
}

}  // namespace matgo
