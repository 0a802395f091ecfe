#include "sim/session.h"

#include <utility>

#include "engine/hand_start.h"
#include "engine/start_request.h"
#include "engine/turn.h"
#include "engine/wait_and_players.h"
#include "media/wav_bytes.h"
#include "online/game_exit.h"
#include "online/login.h"
#include "online/login_store.h"
#include "opponent/computer_decisions.h"
#include "opponent/panel_answers.h"
#include "opponent/player_input.h"
#include "opponent/result_panel.h"
#include "opponent/robot_user.h"
#include "records/hand_outcome.h"
#include "records/record_codec.h"
#include "scoring/mission_play.h"
#include "shell/settings_scope.h"
#include "shell/start_tables.h"

namespace matgo::sim {

namespace {

constexpr const char* kStartingBalance = "100000";
constexpr double kSilentClipSeconds = 0.01;
// The computer's balance at the deal of every hand.
constexpr std::int64_t kComputerMoney = 1000000;

LoginFields simulatedAccount() {
    LoginFields fields = Login_OfflineFields();
    fields[0] = "107";
    fields[1] = kSimulatedUser;
    fields[2] = "M";
    fields[4] = "T";  // contest entrant: missions without limit
    fields[5] = kStartingBalance;
    fields[11] = "T";  // premium member: the bonus-card count is honoured
    return fields;
}

}  // namespace

Session::Session(const SessionConfig& config, GameEvents* trace)
    : config_(config),
      platform_(config.seed, config.recordDrawing),
      game_(platform_.services()),
      listener_(trace) {
    // Only a trace hears the sound requests: untraced runs play with the sound setting off (the
    // pauses after sounds stay), traced ones take every request through the sound manager, with
    // each file read as a short silence and no sound device to open.
    platform_.files.setEveryFileExists(true, Wave_SilentClip(kSilentClipSeconds));
    platform_.audio.setOpenFails(true);
    if (trace == nullptr) {
        platform_.settings.write(kSettingsApplication, kSettingsSection, "Snd", "F");
    }
    game_.events = &listener_;
    // What is drawn or heard matters only to a trace or to a reader of the canvases.
    game_.Presenting = trace != nullptr || config.recordDrawing;
    const bool userExpert = config.user == UserMode::Expert;
    if (config.computer == ComputerLevel::Expert || userExpert) {
        auto expert =
            std::make_unique<ExpertDecider>(config.expert, userExpert ? kUser : kComputer);
        expert_ = expert.get();
        recorder_ = std::move(expert);
    } else if (config.record) {
        recorder_ = std::make_unique<HandRecorder>();
    }
    game_.decisions = recorder_.get();
    platform_.settings.write(kSettingsApplication, kSettingsSection, "SvcNum",
                             std::to_string(config.servicePi));
    if (config.online) {
        platform_.settings.write(kSettingsApplication, kSettingsSection, "ServerUrl",
                                 config.online->url);
    }
    Start_FillTables(game_);
    GameWindow_ConnectTimers(game_);
    if (config.online) {
        signInOnline(*config.online);
    } else {
        Login_Store(game_, simulatedAccount(), kSimulatedUser, "");
    }
}

void Session::signInOnline(const OnlineAccount& account) {
    const std::size_t shownBefore = platform_.dialogs.shown().size();
    LoginWindow window(platform_.canvases);
    frmNet_Activate(game_, window);
    window.박스_로그인[kNameBox].Text = account.name;
    window.박스_로그인[kPasswordBox].Text = account.password;
    frmNet_Login(game_, window);
    if (!game_.OnlineMode || window.Loaded) {
        const auto& shown = platform_.dialogs.shown();
        signInProblem_ = shown.size() > shownBefore ? shown[shownBefore].text
                                                    : "the service did not sign the user in";
    }
}

void Session::leave() {
    if (game_.window.Loaded) {
        게임_퇴장(game_);
    }
}

std::vector<std::string> Session::serviceProblems(std::size_t shownBefore) const {
    std::vector<std::string> problems;
    const auto& shown = platform_.dialogs.shown();
    for (std::size_t i = shownBefore; i < shown.size(); ++i) {
        // A short balance is the game's own business: it lowers the stake or refuses the hand.
        if (shown[i].caption != kShortBalanceCaption) {
            problems.push_back("the game said: " + shown[i].text);
        }
    }
    return problems;
}

void Session::prepareHand() {
    game_.StakePerPoint = config_.stake;
    game_.GameInfo.ServicePiCount = static_cast<std::int16_t>(config_.servicePi);
    if (Money_IsShort(game_) && !config_.online) {
        game_.Account.Balance = kStartingBalance;
        game_.Players[kUser].Money = kStartingBalance;
        ++listener_.tally().refills;
    }
}

void Session::start(const std::optional<HandScript>& script) {
    if (!script) {
        진행_게임시작하기(game_);
        return;
    }
    // A laid-out hand skips the shuffle: the same steps as the start button after it.
    GameInfoRecord& info = game_.GameInfo;
    info.FirstPlayerName = script->computerFirst ? std::string() : game_.Account.Name;
    게임_시작(game_, 48 + info.ServicePiCount, script->dealOrder, info.FirstPlayerName);
    게임_미션(game_, script->mission >= 0 ? script->mission : Mission_Draw(game_));
    게임_차례(game_, info.FirstPlayerName);
}

bool Session::userMustAct() const {
    const GameWindow& window = game_.window;
    if (window.picGostop.Visible || window.picGuja.Visible || window.picWave.Visible ||
        window.picSelect.Visible) {
        return true;
    }
    const GameInfoRecord& info = game_.GameInfo;
    return info.AwaitingUserPlay && info.CurrentPlayer == kUser && info.HandState == "S";
}

// The robot answers at once, by the computer's rules, with the clicks a user would make.
void Session::actForUser() {
    const GameWindow& window = game_.window;
    for (const auto& [panel, shown] : {std::pair{QuestionPanel::GoStop, &window.picGostop},
                                       std::pair{QuestionPanel::September, &window.picGuja},
                                       std::pair{QuestionPanel::Shake, &window.picWave},
                                       std::pair{QuestionPanel::Choice, &window.picSelect}}) {
        if (shown->Visible) {
            if (const auto answer = Robot_DecideForUser(game_, Panel_Question(game_, panel))) {
                Panel_Choose(game_, panel, answer->value);
            }
            return;
        }
    }
    const std::optional<Decision> answer = Robot_TurnForUser(game_);
    if (!answer) {
        return;
    }
    if (answer->kind == DecisionKind::Placeholder) {
        폭탄패_Click(game_, answer->value);
    } else {
        카드_MouseUp(game_, answer->value);
    }
}

bool Session::handOver() const {
    return listener_.windowClosed() ||
           (listener_.bookings() >= kPlayers && game_.GameInfo.HandState == "F");
}

bool Session::runToEnd() {
    const double deadline = platform_.loop.now() + kHandTimeLimitSeconds;
    const bool robot = config_.user == UserMode::Robot;
    for (;;) {
        const double left = deadline - platform_.loop.now();
        // Captures small enough for the function wrapper to hold without an allocation.
        const bool reached = platform_.loop.runUntil(
            [this, robot] { return handOver() || (robot && userMustAct()); }, left);
        if (!reached) {
            return false;
        }
        if (handOver()) {
            return !listener_.windowClosed();
        }
        actForUser();
    }
}

void Session::dismissResult() {
    picResult_MouseDown(game_, MouseButton::Left, 200, 170);
}

HandResult Session::playHand(const std::optional<HandScript>& script) {
    if (game_.window.picResult.Visible) {
        dismissResult();
    }
    prepareHand();
    const HandBaseline before = Baseline_Take(game_);
    const std::size_t shownBefore = platform_.dialogs.shown().size();
    const double started = platform_.loop.now();
    listener_.beginHand();
    start(script);

    HandResult result;
    result.ended = runToEnd();
    result.balanceExhausted = listener_.windowClosed() && Money_IsShort(game_);
    if (result.balanceExhausted) {
        return result;  // refused before the deal: no hand to check or count
    }
    if (result.ended) {
        result.violations = CheckCardPlaces(game_);
        for (auto& fault : CheckMoneyAndCounters(game_, before)) {
            result.violations.push_back(std::move(fault));
        }
        // Online, every booking went to the service and its figures replaced the game's own: a
        // refused report or figures that differ from the game's show up here or above.
        for (auto& problem : serviceProblems(shownBefore)) {
            result.violations.push_back(std::move(problem));
        }
    } else {
        result.violations.push_back("the hand did not end within the time limit");
    }
    result.outcome = listener_.outcome();
    if (config_.record && recorder_ && recorder_->dealt()) {
        result.record = Record_Encode(recorder_->finish(game_));
    }
    Tally& tally = listener_.tally();
    tally.computerMoney += Money_Whole(game_.Players[kComputer].Money).value_or(0) - kComputerMoney;
    ++tally.hands;
    tally.ppeoks += static_cast<std::uint64_t>(game_.Players[kUser].PpeokCount +
                                               game_.Players[kComputer].PpeokCount);
    tally.invariantViolations += result.violations.size();
    tally.virtualSeconds += static_cast<std::uint64_t>(platform_.loop.now() - started);
    return result;
}

const ExpertStats* Session::expertStats() const {
    return expert_ != nullptr ? &expert_->stats() : nullptr;
}

}  // namespace matgo::sim
