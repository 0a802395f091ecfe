#include "history/hand_replay.h"

#include <utility>

#include "engine/hand_reset.h"
#include "opponent/board_drawing.h"
#include "opponent/board_geometry.h"
#include "opponent/computer_decisions.h"
#include "opponent/side_panel.h"
#include "records/record_deal.h"
#include "scoring/mission_play.h"
#include "shell/game_settings.h"

namespace matgo {

namespace {

// How often a paused replay looks whether it may go on.
constexpr double kPauseCheckSeconds = 0.05;

}  // namespace

HandReplay::HandReplay(Game& game, HandRecord record, WindowLook* look)
    : game_(game),
      record_(std::move(record)),
      replayer_(record_.decisions, RecordReplayer::TimeOuts::AsPlayed),
      look_(look) {}

bool HandReplay::begin() {
    if (begun_ || game_.GameInfo.HandState != "F") {
        return false;
    }
    begun_ = true;
    keep();
    listener_ = game_.decisions;
    game_.decisions = this;
    // The watcher is at the window: the idle close waits until the replay is over.
    Idle_Arm(game_, false);
    hideBoardButtons();
    if (look_ != nullptr) {
        look_->keep();
    }
    if (!Record_Deal(game_, record_)) {
        end();
        return false;
    }
    return true;
}

void HandReplay::drawPlayers() {
    for (int player = 0; player < kPlayers; ++player) {
        Panel_DrawPlayer(game_, player);
    }
    Board_DrawRoomTitle(game_);
}

// The board loses its start and item buttons as when the user starts a hand.
void HandReplay::hideBoardButtons() {
    Board_Repaint(game_, kStartButton.at);
    game_.window.픽쳐_게임판.canvas->refresh();
    Board_HideItemButton(game_);
}

void HandReplay::keep() {
    kept_ = {game_.Account,
             game_.Players,
             game_.StakePerPoint,
             game_.GameInfo.ServicePiCount,
             game_.GameInfo.FirstPlayerName,
             game_.GameInfo.ItemFlag,
             game_.HandStartBalance,
             game_.OnlineMode,
             game_.window.채팅출력창,
             game_.window.OpponentIndex,
             game_.random};
    game_.OnlineMode = false;
}

void HandReplay::putBack() {
    game_.Account = kept_.account;
    game_.Players = kept_.players;
    game_.StakePerPoint = kept_.stake;
    game_.GameInfo.ServicePiCount = kept_.servicePi;
    game_.GameInfo.FirstPlayerName = kept_.firstPlayer;
    game_.GameInfo.ItemFlag = kept_.itemFlag;
    game_.HandStartBalance = kept_.handStartBalance;
    game_.OnlineMode = kept_.online;
    // The hand's end stored the default stake and bonus cards as the user's settings.
    Settings_Stake(game_, true, game_.StakePerPoint);
    Settings_ServicePi(game_, true, game_.GameInfo.ServicePiCount);
}

void HandReplay::clearTable() {
    if (game_.GameInfo.HandState != "F") {
        Hand_CutOff(game_);
    } else if (game_.window.picResult.Visible) {
        game_.window.picResult.Visible = false;
        Game_ResetHand(game_);
    } else {
        return;
    }
    Mission_Hide(game_);
    Board_DrawButtons(game_);
    Board_ResetDisplays(game_);
}

void HandReplay::end() {
    if (!begun_) {
        return;
    }
    begun_ = false;
    leaving_ = true;
    clearTable();
    putBack();
    drawPlayers();
    Idle_Arm(game_, true);
    game_.decisions = listener_;
}

void HandReplay::stepBack() {
    if (!begun_ || leaving_ || steppingBack() || runningUp() || played() == 0) {
        return;
    }
    backTo_ = played() - 1;
}

void HandReplay::restart(std::function<void()> arrived) {
    if (!begun_ || !backTo_) {
        return;
    }
    runUpTo_ = backTo_;
    backTo_.reset();
    arrived_ = std::move(arrived);
    clearTable();
    putBack();
    game_.OnlineMode = false;
    // The board looks as it did before the first deal, not where the hand cut off got to: exactly
    // where the window's look was kept, else with the side panel redrawn as the players were.
    if (look_ != nullptr) {
        look_->putBack();
    } else {
        drawPlayers();
        hideBoardButtons();
    }
    // The same opponent, chance and commentary as when the hand was first dealt.
    game_.window.채팅출력창 = kept_.chat;
    game_.window.OpponentIndex = kept_.opponent;
    game_.random = kept_.random;
    replayer_ = RecordReplayer(record_.decisions, RecordReplayer::TimeOuts::AsPlayed);
    paused_ = false;
    steps_ = 0;
    if (!Record_Deal(game_, record_)) {
        runUpTo_.reset();
        arrived_ = nullptr;
        leaving_ = true;
    }
}

void HandReplay::step() {
    paused_ = true;
    steps_ = 1;
}

bool HandReplay::over() const {
    return begun_ && game_.GameInfo.HandState == "F" && !game_.window.picResult.Visible;
}

bool HandReplay::mayGoOn() const {
    return !paused_ || steps_ > 0 || leaving_ || backTo_.has_value() || !game_.window.Loaded;
}

std::optional<Decision> HandReplay::ask(Game& game, const DecisionPoint& point) {
    if (runUpTo_ && played() >= *runUpTo_) {
        runUpTo_.reset();
        paused_ = true;
        steps_ = 0;
        if (arrived_) {
            std::exchange(arrived_, nullptr)();
        }
    }
    if (atEnd()) {
        paused_ = true;
        steps_ = 0;
    }
    while (!mayGoOn()) {
        held_ = true;
        game.platform.loop.wait(kPauseCheckSeconds);
    }
    held_ = false;
    if (leaving_ || backTo_) {
        return std::nullopt;
    }
    return replayer_.ask(game, point);
}

void HandReplay::decided(const Game& game, const Decision& decision) {
    replayer_.decided(game, decision);
    if (steps_ > 0) {
        --steps_;
    }
}

}  // namespace matgo
