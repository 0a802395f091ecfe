// A game on virtual time with nobody at the window: signed in offline, silent, drawing nothing
// worth keeping. Hands are dealt from a record's set-up and played with a listener of decisions
// (a replay, a rollout of the expert's search) until they end.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/game.h"
#include "platform/headless/headless_platform.h"
#include "records/hand_record.h"

namespace matgo {

class HeadlessTable {
  public:
    explicit HeadlessTable(std::uint64_t seed = 1);
    HeadlessTable(const HeadlessTable&) = delete;
    HeadlessTable& operator=(const HeadlessTable&) = delete;

    Game& game() { return game_; }

    // Deals the hand the record sets up (its deal, first player, mission, stake, the user's
    // balance and missions) and plays it, the listener answering and hearing its decisions,
    // until it ends. True when it ended; a hand that stop() ends early, or that would outlast
    // the time limit, is cut off and leaves the table ready for the next.
    bool play(const HandRecord& setup, HandDecisions& decisions,
              const std::function<bool()>& stop = {});

  private:
    void clearLastHand();

    HeadlessPlatform platform_;
    Game game_;
};

// The name the table signs in with.
inline constexpr const char* kTableUser = "기록재생";

}  // namespace matgo
