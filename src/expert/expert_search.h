// The expert level's search: determinized Monte Carlo over the game's own engine. For each of the
// computer's candidate answers it plays the hand to its end many times on headless tables: each
// time from a deal in which the cards the computer cannot see are resampled, with the decisions
// so far forced up to the question, the candidate, and then the computer's rules for both sides.
// The candidate with the best mean money for the computer (the settlement, every multiplier and
// the first-ppeok bonus in it) is the answer.
//
// The search runs on worker threads of its own and is meant to be called off the window's thread:
// build the question on the game's thread (Expert_Question reads the game), then call decide()
// anywhere. With a fixed number of rollouts the answer depends only on the question and its seed,
// whatever the number of threads or the machine's load.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/game.h"
#include "expert/determinize.h"
#include "records/hand_record.h"
#include "replay/headless_table.h"

namespace matgo {

struct ExpertLimits {
    // Sampled deals per decision, each played once for every candidate; 0: as many as the
    // budget allows.
    int rollouts = 0;
    int budgetMs = 300;
    int threads = 1;
};

struct ExpertQuestion {
    HandRecord hand;  // the set-up and the decisions before this one
    DecisionPoint point;
    UnseenCards unseen;
    std::uint64_t seed = 0;
};

struct ExpertAnswer {
    Decision decision;
    int deals = 0;     // sampled deals that agreed with everything seen
    int rollouts = 0;  // hands played for the answer, discarded samples included
    // The candidates weighed, the rules' answer first, and the computer's mean money for each.
    std::vector<Decision> candidates;
    std::vector<double> meanMoney;
};

// The candidates the search weighs: the point's options, one placeholder standing for all.
std::vector<Decision> Expert_Candidates(const DecisionPoint& point);
// The question the computer faces now; the seed is drawn from the game's random source.
ExpertQuestion Expert_Question(Game& game, const HandRecord& sofar, const DecisionPoint& point);

class ExpertSearch {
  public:
    explicit ExpertSearch(const ExpertLimits& limits);
    ~ExpertSearch();
    ExpertSearch(const ExpertSearch&) = delete;
    ExpertSearch& operator=(const ExpertSearch&) = delete;

    const ExpertLimits& limits() const { return limits_; }
    // One search at a time per object. Setting cancel ends the search at once with what it has.
    ExpertAnswer decide(const ExpertQuestion& question, const std::atomic<bool>* cancel = nullptr);

  private:
    ExpertLimits limits_;
    std::vector<std::unique_ptr<HeadlessTable>> tables_;
};

}  // namespace matgo
