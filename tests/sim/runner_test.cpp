/*
 * Tests of Run_Hands over many hands. A thousand outcomes of seed 1 are folded into one pinned
 * FNV-1a value. Tallies of one thread and of three threads must match as JSON. A robot user must
 * finish its hands with no invariant violations and win a fair share.
 */
#include "sim/runner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace matgo::sim {
namespace {

// 64-bit FNV-1a: each byte is xored in, then multiplied by the FNV prime. Passing the running hash
// back in folds several strings into one value.
std::uint64_t fnv1a(std::uint64_t hash, const std::string& text) {
    for (const unsigned char c : text) {
        hash = (hash ^ c) * 0x100000001B3ULL;
    }
    return hash;
}

// Every test starts from seed 1, so they all play the same deals.
Options manyHands(std::uint64_t hands, UserMode user) {
    Options options;
    options.hands = hands;
    options.seed = 1;
    options.user = user;
    return options;
}

// The outcomes of the first thousand hands of seed 1. A change of the game's behaviour changes
// this signature: when the change is intended, pin the new value.
TEST(Runner, SignatureOfTheFirstThousandHandsIsPinned) {
    // The 64-bit FNV-1a offset basis. Each hand's number is hashed before its outcome, so the same
    // outcome moved to another hand also changes the signature.
    std::uint64_t signature = 0xCBF29CE484222325ULL;
    const RunReport report = Run_Hands(manyHands(1000, UserMode::Timeout),
                                       [&](std::uint64_t hand, const HandResult& result) {
                                           signature = fnv1a(signature, std::to_string(hand));
                                           signature = fnv1a(signature, result.outcome);
                                       });
    EXPECT_EQ(report.tally.invariantViolations, 0u);
    EXPECT_EQ(report.tally.hands, 1000u);
    EXPECT_EQ(signature, 15587719706869172267ULL) << "signature " << signature;
}

// Both runs pass the same extra arguments to Tally_Json, so any difference in the text comes from
// the tally alone.
TEST(Runner, SameSeedGivesTheSameHandsWhateverTheThreads) {
    for (const UserMode user : {UserMode::Timeout, UserMode::Robot}) {
        Options options = manyHands(120, user);
        options.sessionHands = 40;
        options.threads = 1;
        const std::string single = Tally_Json(Run_Hands(options).tally, 1, 0);
        options.threads = 3;
        const std::string threaded = Tally_Json(Run_Hands(options).tally, 1, 0);
        EXPECT_EQ(single, threaded);
    }
}

TEST(Runner, RobotUserPlaysItsOwnTurnsAndHandsStillEndCleanly) {
    Options options = manyHands(100, UserMode::Robot);
    const RunReport report = Run_Hands(options);
    EXPECT_EQ(report.tally.invariantViolations, 0u)
        << (report.violations.empty() ? "" : report.violations.front());
    EXPECT_EQ(report.tally.userWins + report.tally.computerWins + report.tally.draws, 100u);
    EXPECT_GT(report.tally.userWins, 20u);  // a user who walks away would hardly ever win
}

}  // namespace
}  // namespace matgo::sim
