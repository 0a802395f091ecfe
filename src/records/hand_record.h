// The record of one hand: everything needed to play it again exactly (the deal, who began, the
// mission, the bonus cards and the stake, the user's balance, every decision of both sides in
// order) and what came of it. The game runs on virtual time and decides nothing by chance after
// the deal, so a record replays to the same result.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/hand_decisions.h"

namespace matgo {

enum class HandWinner : std::uint8_t { User = 0, Computer = 1, Draw = 2, Unfinished = 3 };

// Per player, indexed by player (0 the user, 1 the computer).
struct HandOutcome {
    HandWinner winner = HandWinner::Unfinished;
    std::array<std::int16_t, 2> scores{};
    std::array<std::int16_t, 2> goCounts{};
    std::array<std::int16_t, 2> shakeCounts{};  // shakes and bombs: each doubles the winnings
    std::int16_t missionMultiplier = 0;         // the winner's mission when met, else 0
    std::int64_t userMoney = 0;                 // the change of the user's balance over the hand

    bool operator==(const HandOutcome&) const = default;
};

// A contest entrant's missions never run out.
inline constexpr std::int16_t kUnlimitedMissions = 255;

struct HandRecord {
    std::string dealOrder;  // two digits per card, first dealt first
    bool computerFirst = true;
    std::int16_t mission = -1;
    std::int16_t missionsLeft = kUnlimitedMissions;  // the user's, when the hand was dealt
    std::int64_t stake = 100;
    std::int64_t userBalance = 0;  // when the hand was dealt
    ComputerLevel level = ComputerLevel::Normal;
    std::vector<Decision> decisions;
    HandOutcome outcome;
    std::int64_t time = 0;  // local time the hand ended, in seconds since 1970-01-01 00:00

    int servicePi() const { return static_cast<int>(dealOrder.size() / 2) - 48; }
    bool operator==(const HandRecord&) const = default;
};

// One decision in words, for messages: "computer plays 17", "user: Go".
std::string Decision_Text(const Decision& decision);
// An outcome in words: "user wins, points 7/0, Go 1/0, shakes 0/0, mission x0, user's money +800".
std::string Outcome_Text(const HandOutcome& outcome);

}  // namespace matgo
