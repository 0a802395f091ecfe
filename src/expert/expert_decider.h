// The expert level "고수" at the table: the questions of its side answered by the search, every
// decision of the hand recorded as it goes (the search starts from that record).
#pragma once

#include <cstdint>
#include <vector>

#include "expert/expert_search.h"
#include "records/hand_recorder.h"

namespace matgo {

// What the searches of a run cost: the time and the hands played per decision.
struct ExpertStats {
    std::vector<std::uint32_t> decisionMicros;
    std::uint64_t rollouts = 0;
    std::uint64_t deals = 0;

    ExpertStats& operator+=(const ExpertStats& other);
};

class ExpertDecider final : public HandRecorder {
  public:
    // The expert plays the computer's side, or the user's against the described computer (to
    // see that its advantage is not the seat's).
    explicit ExpertDecider(const ExpertLimits& limits, int seat = kComputer)
        : HandRecorder(seat == kComputer ? ComputerLevel::Expert : ComputerLevel::Normal),
          search_(limits),
          seat_(seat) {}

    std::optional<Decision> ask(Game& game, const DecisionPoint& point) override;
    const ExpertStats& stats() const { return stats_; }

  private:
    ExpertSearch search_;
    int seat_;
    ExpertStats stats_;
};

}  // namespace matgo
