#include "replay/headless_table.h"

#include <string>

#include "engine/deck.h"
#include "engine/hand_reset.h"
#include "engine/hand_start.h"
#include "engine/turn.h"
#include "media/wav_bytes.h"
#include "online/login.h"
#include "online/login_store.h"
#include "opponent/computer_decisions.h"
#include "opponent/panel_buttons.h"
#include "opponent/player_input.h"
#include "opponent/result_panel.h"
#include "scoring/mission_play.h"
#include "shell/settings_scope.h"
#include "shell/start_tables.h"

namespace matgo {

namespace {

constexpr double kSilentClipSeconds = 0.01;
// A hand must end within this much virtual time.
constexpr double kHandTimeLimitSeconds = 3 * 3600.0;

LoginFields tableAccount() {
    LoginFields fields = Login_OfflineFields();
    fields[1] = kTableUser;
    fields[11] = "T";  // premium member: the bonus-card count is honoured
    return fields;
}

}  // namespace

HeadlessTable::HeadlessTable(std::uint64_t seed)
    : platform_(seed, false), game_(platform_.services()) {
    platform_.files.setEveryFileExists(true, Wave_SilentClip(kSilentClipSeconds));
    platform_.audio.setOpenFails(true);
    platform_.settings.write(kSettingsApplication, kSettingsSection, "Snd", "F");
    Start_FillTables(game_);
    GameWindow_ConnectTimers(game_);
    Login_Store(game_, tableAccount(), kTableUser, "");
}

void HeadlessTable::clearLastHand() {
    if (game_.window.picResult.Visible) {
        picResult_MouseDown(game_, MouseButton::Left, kResultOkButton.left, kResultOkButton.top);
    }
    // Hands follow one another here without the start button, which would disarm it.
    Idle_Arm(game_, false);
}

void HeadlessTable::cutOff() {
    GameWindow& window = game_.window;
    game_.GameInfo.HandState = "F";
    Turn_StopTimer(game_);
    for (TimerControl* timer : {&window.tmrGostop, &window.tmrGuja, &window.tmrSelect,
                                &window.tmrWave, &window.겜폭탄타이머, &window.타머_파워바}) {
        timer->setEnabled(false);
    }
    for (PictureControl* panel : {&window.picGostop, &window.picGuja, &window.picSelect,
                                  &window.picWave, &window.picCommon, &window.picResult}) {
        panel->Visible = false;
    }
    window.PanelTick = 0;
    Game_ResetHand(game_);
}

bool HeadlessTable::play(const HandRecord& setup, HandDecisions& decisions,
                         const std::function<bool()>& stop) {
    if (!DealOrder_IsValid(setup.dealOrder, static_cast<int>(setup.dealOrder.size() / 2))) {
        return false;
    }
    clearLastHand();
    AccountRecord& account = game_.Account;
    account.Balance = std::to_string(setup.userBalance);
    account.ContestEntered = setup.missionsLeft == kUnlimitedMissions ? "T" : "F";
    account.MissionsLeft =
        setup.missionsLeft == kUnlimitedMissions ? std::int16_t{5} : setup.missionsLeft;
    game_.StakePerPoint = std::to_string(setup.stake);
    GameInfoRecord& info = game_.GameInfo;
    info.ServicePiCount = static_cast<std::int16_t>(setup.servicePi());
    info.FirstPlayerName = setup.computerFirst ? std::string() : account.Name;

    game_.decisions = &decisions;
    게임_시작(game_, 48 + info.ServicePiCount, setup.dealOrder, info.FirstPlayerName);
    게임_미션(game_, setup.mission);
    게임_차례(game_, info.FirstPlayerName);
    const auto over = [&] { return info.HandState == "F" || (stop && stop()); };
    platform_.loop.runUntil(over, kHandTimeLimitSeconds);
    const bool ended = info.HandState == "F";
    if (!ended) {
        cutOff();
    }
    game_.decisions = nullptr;
    return ended;
}

}  // namespace matgo
