/*
 * Checks ParseOptions and Usage. ParseOptions turns a list of command-line words into filled-in
 * Options, or, when it refuses them, into empty options plus an error message. The tests cover
 * flag values, defaults, the flags that require or exclude one another, and the help text.
 */
#include "sim/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace matgo::sim {
namespace {

TEST(Options, ReadsEveryFlag) {
    // Every value-taking flag appears once, followed by --json, so each field can be checked
    // against a value other than its default.
    const auto parsed =
        ParseOptions({"--hands", "500", "--seed", "9", "--threads", "2", "--service-pi", "3",
                      "--stake", "300", "--user", "robot", "--json"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    const Options& o = *parsed.options;
    EXPECT_EQ(o.hands, 500u);
    EXPECT_EQ(o.seed, 9u);
    EXPECT_EQ(o.threads, 2);
    EXPECT_EQ(o.servicePi, 3);
    EXPECT_EQ(o.stake, "300");
    EXPECT_EQ(o.user, UserMode::Robot);
    EXPECT_TRUE(o.json);
}

TEST(Options, RefusesBadArgumentsWithAMessageNamingThem) {
    // Each case pairs refused arguments with text the error must contain. That text is the bad
    // value, the flag itself, or the flag still needed or in conflict. --deal and --trace each
    // need the other, and --rollouts needs --computer expert. --online, --name and
    // --password-stdin go together, and --replay excludes --record and --deal.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--hands", "0"}, "--hands"},
        {{"--hands", "12x"}, "12x"},
        {{"--threads"}, "needs a value"},
        {{"--service-pi", "6"}, "--service-pi"},
        {{"--stake", "250"}, "250"},
        {{"--user", "nobody"}, "nobody"},
        {{"--first", "both"}, "both"},
        {{"--mission", "15"}, "--mission"},
        {{"--deal", "0102"}, "--trace"},
        {{"--trace"}, "--deal"},
        {{"--colour"}, "--colour"},
        {{"--online", "ftp://127.0.0.1/"}, "ftp://"},
        {{"--online", "http://127.0.0.1:8631/"}, "--name"},
        {{"--name", "벨모라", "--password-stdin"}, "--online"},
        {{"--computer", "master"}, "master"},
        {{"--rollouts", "8"}, "--computer expert"},
        {{"--computer", "expert", "--rollouts", "0"}, "--rollouts"},
        {{"--computer", "expert", "--budget-ms", "-5"}, "--budget-ms"},
        {{"--user", "expert", "--computer", "expert"}, "described computer"},
        {{"--replay", "-", "--record", "x"}, "--replay"},
        {{"--replay", "-", "--deal", "0102", "--trace"}, "--replay"},
    };
    for (const auto& [arguments, named] : cases) {
        const auto parsed = ParseOptions(arguments);
        // Streaming the first argument names the failing case in the report.
        EXPECT_FALSE(parsed.options) << arguments.front();
        EXPECT_NE(parsed.error.find(named), std::string::npos) << parsed.error;
    }
}

TEST(Options, TheExpertSearchesByRolloutsOrByTime) {
    // Rollouts and a time budget can be given together, and both are kept.
    const auto parsed = ParseOptions({"--computer", "expert", "--rollouts", "24", "--budget-ms",
                                      "150", "--record", "hands.rec"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->computer, ComputerLevel::Expert);
    EXPECT_EQ(parsed.options->rollouts, 24);
    EXPECT_EQ(parsed.options->budgetMs, 150);
    EXPECT_EQ(parsed.options->record, "hands.rec");
    // An empty list is accepted and yields the defaults, such as the Normal computer and a 300 ms
    // budget.
    const auto defaults = ParseOptions({});
    ASSERT_TRUE(defaults.options);
    EXPECT_EQ(defaults.options->computer, ComputerLevel::Normal);
    EXPECT_EQ(defaults.options->budgetMs, 300);
    // On the user's side against the described computer, with the same limits.
    const auto user = ParseOptions({"--user", "expert", "--rollouts", "16"});
    ASSERT_TRUE(user.options) << user.error;
    EXPECT_EQ(user.options->user, UserMode::Expert);
    EXPECT_EQ(user.options->computer, ComputerLevel::Normal);
    EXPECT_EQ(user.options->rollouts, 16);
}

TEST(Options, OnlinePlayNamesTheServiceAndTheUser) {
    // The service URL gains a closing slash, and the --hands given after the online flags is still
    // read.
    const auto parsed = ParseOptions({"--online", "http://127.0.0.1:8631", "--name", "벨모라",
                                      "--password-stdin", "--hands", "5"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(*parsed.options->online, "http://127.0.0.1:8631/");
    EXPECT_EQ(parsed.options->name, "벨모라");
    EXPECT_TRUE(parsed.options->passwordStdin);
}

TEST(Options, HelpNamesTheDefaults) {
    const auto parsed = ParseOptions({"--help"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_TRUE(parsed.options->help);
    const std::string usage = Usage();
    // Usage must show the default values and describe the exit status.
    for (const char* shown : {"--seed 1", "--user timeout", "--hands 1000", "exit status"}) {
        EXPECT_NE(usage.find(shown), std::string::npos) << shown;
    }
}

}  // namespace
}  // namespace matgo::sim
