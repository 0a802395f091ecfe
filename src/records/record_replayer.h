// Plays the decisions of a record back into a hand: the game's questions to either side are
// answered from the record, each answer checked to be one the rules allow at that point, and
// each decision the game then tells is checked against the record. The first difference stops
// the answers and is kept, worded for a person.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/game.h"

namespace matgo {

class RecordReplayer : public HandDecisions {
  public:
    // A replay to watch lets the user's time-outs run out as they did; a search plays them at
    // once, which comes to the same hand sooner.
    enum class TimeOuts { AsPlayed, AtOnce };

    // Decisions beyond `exact` (a search's candidate) are matched on what was chosen only: a
    // card answer may be told as a bomb or a bonus card. Past the end, the game's questions go
    // to `beyond` when there is one; without it the record must hold every decision of the hand.
    RecordReplayer(std::vector<Decision> decisions, TimeOuts timeOuts,
                   std::size_t exact = static_cast<std::size_t>(-1),
                   HandDecisions* beyond = nullptr);

    std::optional<Decision> ask(Game& game, const DecisionPoint& point) override;
    void decided(const Game& game, const Decision& decision) override;

    bool diverged() const { return !difference_.empty(); }
    const std::string& difference() const { return difference_; }
    // Every decision of the record has been played.
    bool complete() const { return next_ == decisions_.size(); }
    std::size_t played() const { return next_; }

  private:
    bool matches(const Decision& expected, const Decision& told) const;
    void diverge(std::string difference);

    std::vector<Decision> decisions_;
    TimeOuts timeOuts_;
    std::size_t exact_;
    HandDecisions* beyond_;
    std::size_t next_ = 0;
    std::string difference_;
};

}  // namespace matgo
