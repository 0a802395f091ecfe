// A kept hand played again in the game window: dealt from its record, every question of either
// side answered from it, with the window's own animations at the current card speed. The
// watcher may pause before the next decision, step one decision at a time forward or back, or
// leave.
//
// A step back deals the hand again and answers from the start up to the question before the
// last decision played, where the replay is held. Whoever drives the game runs it meanwhile on
// virtual time, so that the run-up does not take as long as the hand did.
//
// The hand changes nothing that lasts: what it books (the balance, the counters, the stake and
// bonus cards it resets) is put back when the replay ends, and the game service hears nothing of
// it, since the game reports to the service only while it plays online.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "engine/game.h"
#include "history/window_look.h"
#include "records/hand_record.h"
#include "records/record_replayer.h"

namespace matgo {

class HandReplay final : public HandDecisions {
  public:
    // The look, when given, is kept before the deal and put back when the hand is dealt again.
    HandReplay(Game& game, HandRecord record, WindowLook* look = nullptr);
    HandReplay(const HandReplay&) = delete;
    HandReplay& operator=(const HandReplay&) = delete;

    // Deals the hand and plays its first turn; the game plays the rest on its timers. Takes the
    // game's listener until end(). False when the record cannot be dealt (nothing changed then).
    bool begin();
    // Puts back what the hand changed and leaves an empty board, the hand cut off where it
    // stands or its result dismissed. Call only between the game's steps (no wait under way),
    // since it takes the hand's cards off the table. Gives the game its listener back.
    void end();

    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }
    // Lets the next decision be played, then pauses again.
    void step();
    // From now on the game's questions go unanswered; the replay ends at the next end().
    void leave() { leaving_ = true; }
    bool leaving() const { return leaving_; }
    // Asks to go back to the question before the last decision played; nothing when none was.
    // From now on the game's questions go unanswered, until restart().
    void stepBack();
    bool steppingBack() const { return backTo_.has_value(); }
    // Goes back as asked: the hand is taken off the table and dealt again as it began, and its
    // decisions are answered up to that question, where `arrived` is called and the replay is
    // held. Call only between the game's steps, as end().
    void restart(std::function<void()> arrived);
    // Between restart() and the arrival.
    bool runningUp() const { return runUpTo_.has_value(); }
    // Held at a question, waiting for the watcher.
    bool held() const { return held_ && !mayGoOn(); }
    // The hand has ended and its result was dismissed: nothing is left to watch.
    bool over() const;

    // Every decision of the record has been played: a hand the program's close cut off stops
    // here, held at its next question, rather than play on by rules and time-outs.
    bool atEnd() const { return replayer_.complete(); }
    std::size_t played() const { return replayer_.played(); }
    std::size_t total() const { return record_.decisions.size(); }
    const HandRecord& record() const { return record_; }
    // Where the game went another way than the record, in words; empty while it follows it.
    const std::string& difference() const { return replayer_.difference(); }

    std::optional<Decision> ask(Game& game, const DecisionPoint& point) override;
    void decided(const Game& game, const Decision& decision) override;

  private:
    // What a hand books, kept before the replay and put back after it.
    struct Kept {
        AccountRecord account;
        std::array<PlayerState, kPlayers> players;
        std::string stake;
        std::int16_t servicePi = 1;
        std::string firstPlayer;
        std::string itemFlag;
        std::string handStartBalance;
        bool online = false;
        ChatBox chat;
        std::int16_t opponent = 0;
        Random random;
    };

    void keep();
    void putBack();
    void drawPlayers();
    void hideBoardButtons();
    bool mayGoOn() const;
    void clearTable();

    Game& game_;
    HandRecord record_;
    RecordReplayer replayer_;
    WindowLook* look_;
    HandDecisions* listener_ = nullptr;
    Kept kept_;
    bool begun_ = false;
    bool paused_ = false;
    bool leaving_ = false;
    bool held_ = false;
    int steps_ = 0;
    std::optional<std::size_t> backTo_;
    std::optional<std::size_t> runUpTo_;
    std::function<void()> arrived_;
};

}  // namespace matgo
