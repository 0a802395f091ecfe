/*
 * Plays hands with no window or sound on a simulated platform seeded by the constructor. Every
 * file read returns a short silent clip, audio devices fail to open and the sound setting is off.
 * The table then fills its start tables, connects the window timers and logs in a fixed account.
 * play clears the previous hand, points the game at the given decisions and deals from the record.
 * It runs the event loop until the hand ends, `stop` returns true or the virtual time limit
 * passes, and cuts the hand off if it has not ended.
 */
#include "replay/headless_table.h"

#include <string>

#include "engine/deck.h"
#include "media/wav_bytes.h"
#include "online/login.h"
#include "online/login_store.h"
#include "opponent/computer_decisions.h"
#include "opponent/panel_buttons.h"
#include "opponent/player_input.h"
#include "opponent/result_panel.h"
#include "records/record_deal.h"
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
    // Index 11 is set to "T" so that the service pi count from the record is honoured.
    fields[11] = "T";  // premium member: the bonus-card count is honoured
    return fields;
}

}  // namespace

HeadlessTable::HeadlessTable(std::uint64_t seed)
    : platform_(seed, false), game_(platform_.services()) {
    // Any file the game opens exists and holds a 0.01-second silent clip.
    platform_.files.setEveryFileExists(true, Wave_SilentClip(kSilentClipSeconds));
    platform_.audio.setOpenFails(true);
    platform_.settings.write(kSettingsApplication, kSettingsSection, "Snd", "F");
    game_.Presenting = false;
    Start_FillTables(game_);
    GameWindow_ConnectTimers(game_);
    Login_Store(game_, tableAccount(), kTableUser, "");
}

void HeadlessTable::clearLastHand() {
    if (game_.window.picResult.Visible) {
        // A result panel still showing from the previous hand is dismissed by clicking its OK
        // button at that button's position.
        picResult_MouseDown(game_, MouseButton::Left, kResultOkButton.left, kResultOkButton.top);
    }
    // Hands follow one another here without the start button, which would disarm it.
    Idle_Arm(game_, false);
}

bool HeadlessTable::play(const HandRecord& setup, HandDecisions& decisions,
                         const std::function<bool()>& stop) {
    // The order is checked here so that a bad record fails before the previous hand is cleared.
    // Record_Deal below therefore never refuses.
    if (!DealOrder_IsValid(setup.dealOrder, static_cast<int>(setup.dealOrder.size() / 2))) {
        return false;
    }
    clearLastHand();
    game_.decisions = &decisions;
    Record_Deal(game_, setup);
    const GameInfoRecord& info = game_.GameInfo;
    const auto over = [&] { return info.HandState == "F" || (stop && stop()); };
    // The limit is in the loop's virtual time: three hours, 10800 seconds.
    platform_.loop.runUntil(over, kHandTimeLimitSeconds);
    const bool ended = info.HandState == "F";
    // A hand stopped by `stop` or by the limit is cut off, so the next play begins from a reset
    // table.
    if (!ended) {
        Hand_CutOff(game_);
    }
    // The decisions pointer is cleared so the game keeps no reference to the caller's object after
    // play returns.
    game_.decisions = nullptr;
    return ended;
}

}  // namespace matgo
