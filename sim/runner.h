// Many hands on several threads. The hands are cut into sessions of a fixed size, each a fresh
// sign-in whose seed follows from the run's seed and the session's number, so a seed gives the
// same hands whatever the number of threads.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "expert/expert_decider.h"
#include "sim/session.h"
#include "sim/tally.h"

namespace matgo::sim {

inline constexpr std::size_t kViolationsKept = 20;

std::uint64_t Session_Seed(std::uint64_t runSeed, std::uint64_t session);

struct RunReport {
    Tally tally;
    std::vector<std::string> violations;  // the first violations seen, each with its hand
    std::vector<std::string> records;     // with --record: every hand's record, in hand order
    ExpertStats expert;                   // with --computer expert
};

// The session's configuration for a run's options and the session's seed.
SessionConfig Session_Config(const Options& options, std::uint64_t seed);

// Plays the hands; onHand (when given) sees every hand's global number and result, in order within
// a session.
RunReport Run_Hands(const Options& options,
                    const std::function<void(std::uint64_t, const HandResult&)>& onHand = {});

}  // namespace matgo::sim
