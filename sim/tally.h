// What a run of hands counted: outcomes, the rule families that occurred, refills of the simulated
// account and invariant violations.
#pragma once

#include <cstdint>
#include <string>

namespace matgo::sim {

struct Tally {
    std::uint64_t hands = 0;
    std::uint64_t userWins = 0;
    std::uint64_t computerWins = 0;
    std::uint64_t draws = 0;
    std::uint64_t chongtong = 0;
    std::uint64_t threePpeok = 0;
    std::uint64_t goCalls = 0;
    std::uint64_t stopCalls = 0;
    std::uint64_t shakes = 0;
    std::uint64_t bombs = 0;
    std::uint64_t ppeoks = 0;
    std::uint64_t firstPpeoks = 0;
    std::uint64_t jjoks = 0;
    std::uint64_t ttadaks = 0;
    std::uint64_t sweeps = 0;
    std::uint64_t servicePis = 0;
    std::uint64_t septemberToPi = 0;
    std::uint64_t allIns = 0;
    std::uint64_t missionsMet = 0;
    std::uint64_t refills = 0;
    std::uint64_t invariantViolations = 0;
    std::uint64_t virtualSeconds = 0;
    // The computer's money over the run: what it won less what it lost, first-ppeok bonuses in.
    std::int64_t computerMoney = 0;

    Tally& operator+=(const Tally& other);
};

// One JSON object on one line.
std::string Tally_Json(const Tally& tally, std::uint64_t seed, double seconds);
std::string Tally_Text(const Tally& tally, std::uint64_t seed, double seconds);

}  // namespace matgo::sim
