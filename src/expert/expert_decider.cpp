/*
 * Answers only its own seat's questions once the hand is dealt, passing the search the hand
 * recorded so far, and adds up what each search cost.
 */
#include "expert/expert_decider.h"

#include <chrono>

namespace matgo {

ExpertStats& ExpertStats::operator+=(const ExpertStats& other) {
    // Appends the other run's per-decision times after this run's, and sums the counts.
    decisionMicros.insert(decisionMicros.end(), other.decisionMicros.begin(),
                          other.decisionMicros.end());
    rollouts += other.rollouts;
    deals += other.deals;
    return *this;
}

std::optional<Decision> ExpertDecider::ask(Game& game, const DecisionPoint& point) {
    if (point.player != seat_ || !dealt()) {
        return std::nullopt;
    }
    const auto started = std::chrono::steady_clock::now();
    const ExpertAnswer answer = search_.decide(Expert_Question(game, sofar(game), point));
    const auto took = std::chrono::steady_clock::now() - started;
    // Each decision's time is kept in microseconds, cast to 32 bits.
    stats_.decisionMicros.push_back(static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(took).count()));
    stats_.rollouts += static_cast<std::uint64_t>(answer.rollouts);
    stats_.deals += static_cast<std::uint64_t>(answer.deals);
    return answer.decision;
}

}  // namespace matgo
