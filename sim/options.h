// The command line of matgo-sim: either many seeded hands with a summary, or one hand from a given
// deal order with a trace of every event.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/hand_record.h"

namespace matgo::sim {

enum class UserMode { Timeout, Robot, Expert };

struct Options {
    std::uint64_t hands = 1000;
    std::uint64_t seed = 1;
    int threads = 1;
    int servicePi = 1;
    std::string stake = "100";
    UserMode user = UserMode::Timeout;
    bool json = false;
    // Hands per session (a fresh sign-in); fixed on the command line, smaller in tests.
    std::uint64_t sessionHands = 1000;

    // Playing against a game service as a registered user; the password comes on standard input.
    std::optional<std::string> online;
    std::string name;
    bool passwordStdin = false;

    // One traced hand from a deal order.
    std::optional<std::string> deal;
    bool computerFirst = true;
    int mission = -1;
    bool trace = false;

    // The computer's level, and the expert's search: a fixed number of sampled deals per
    // decision, or (rollouts 0) a time budget per decision.
    ComputerLevel computer = ComputerLevel::Normal;
    int rollouts = 0;
    int budgetMs = 300;

    // Write the records of the hands played to a file; or play the records of a file (or of
    // standard input, "-") again and check them.
    std::optional<std::string> record;
    std::optional<std::string> replay;

    // --help: print the usage with the defaults and play nothing.
    bool help = false;
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // set when options is empty
};

ParseResult ParseOptions(const std::vector<std::string>& arguments);
// The usage text, with the defaults of every option.
std::string Usage();

}  // namespace matgo::sim
