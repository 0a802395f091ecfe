// Writes the record of the hand being played from what the game tells: the set-up when the hand
// is dealt, then every decision of both sides; the outcome and the time when it has ended.
#pragma once

#include "engine/game.h"
#include "records/hand_record.h"

namespace matgo {

class HandRecorder : public HandDecisions {
  public:
    explicit HandRecorder(ComputerLevel level = ComputerLevel::Normal) : level_(level) {}

    void handDealt(const Game& game, std::string_view dealOrder) override;
    void decided(const Game& game, const Decision& decision) override;

    // True once a hand has been dealt since the recorder was made.
    bool dealt() const { return !record_.dealOrder.empty(); }
    // The hand so far: set-up and decisions, with the mission the game drew for it.
    HandRecord sofar(const Game& game) const;
    // The hand as it stands, with its outcome (unfinished while it runs) and the local time.
    HandRecord finish(const Game& game) const;

  private:
    ComputerLevel level_;
    HandRecord record_;
};

// The local time of day as seconds since 1970-01-01 00:00 of the same calendar.
std::int64_t Time_Seconds(const TimeOfDay& time);

}  // namespace matgo
