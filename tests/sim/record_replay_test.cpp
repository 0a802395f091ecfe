// Every hand the simulator plays can be recorded and played again to the same end, in both user
// modes and at both levels; a record that was tampered with is caught at its first difference.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "records/record_codec.h"
#include "replay/record_check.h"
#include "sim/runner.h"

namespace matgo::sim {
namespace {

// Runs the simulator with the given level and user mode and decodes every record in the report. A
// record that fails to decode, or a count other than hands, fails the test, but the records that
// did decode are still returned.
std::vector<HandRecord> recordedHands(UserMode user, ComputerLevel computer, int hands) {
    Options options;
    options.hands = static_cast<std::uint64_t>(hands);
    options.seed = 5;
    options.user = user;
    options.computer = computer;
    options.rollouts = 2;
    options.record = "unused";
    const RunReport report = Run_Hands(options);
    EXPECT_EQ(report.tally.invariantViolations, 0u);
    std::vector<HandRecord> records;
    for (const std::string& bytes : report.records) {
        std::optional<HandRecord> record = Record_Decode(bytes);
        EXPECT_TRUE(record.has_value());
        if (record) {
            records.push_back(std::move(*record));
        }
    }
    EXPECT_EQ(records.size(), static_cast<std::size_t>(hands));
    return records;
}

// Covers both user modes at the normal level and the robot at the expert level; the expert run is
// kept to six hands.
TEST(RecordReplay, EveryHandPlaysAgainAsRecorded) {
    HeadlessTable table;
    const struct {
        UserMode user;
        ComputerLevel computer;
        int hands;
    } runs[] = {{UserMode::Robot, ComputerLevel::Normal, 300},
                {UserMode::Timeout, ComputerLevel::Normal, 150},
                {UserMode::Robot, ComputerLevel::Expert, 6}};
    for (const auto& run : runs) {
        for (const HandRecord& record : recordedHands(run.user, run.computer, run.hands)) {
            EXPECT_EQ(record.level, run.computer);
            // Record_Check answers "" when the replay matches. The ASSERT ends the test at the
            // first record that does not, instead of reporting every later one.
            ASSERT_EQ(Record_Check(table, record), "");
        }
    }
}

// Each change is made to a copy of one recorded hand, so every check starts from the untouched
// record.
TEST(RecordReplay, ATamperedRecordIsCaughtAtItsFirstDifference) {
    HeadlessTable table;
    const HandRecord played = recordedHands(UserMode::Robot, ComputerLevel::Normal, 1).front();
    ASSERT_GE(played.decisions.size(), 4u);
    const auto tampered = [&](auto change) {
        HandRecord record = played;
        change(record);
        return Record_Check(table, record);
    };
    const auto computerCard = std::find_if(
        played.decisions.begin(), played.decisions.end(), [](const Decision& decision) {
            return decision.player == kComputer && decision.kind == DecisionKind::Card;
        });
    ASSERT_NE(computerCard, played.decisions.end());
    // Messages count decisions from 1, so index at is reported as "decision at+1". Value 99
    // replaces the first card the computer plays.
    const auto at = static_cast<std::size_t>(computerCard - played.decisions.begin());
    EXPECT_EQ(tampered([&](HandRecord& r) { r.decisions[at].value = 99; }),
              "decision " + std::to_string(at + 1) +
                  " (computer plays 99): not allowed at this point of the hand");
    // With the last decision gone, the replay asks for one more.
    EXPECT_NE(tampered([](HandRecord& r) {
                  r.decisions.pop_back();
              }).find("the record has no more decisions"),
              std::string::npos);
    // A copy of the last decision is left over after the hand has ended.
    EXPECT_NE(tampered([](HandRecord& r) {
                  r.decisions.push_back(r.decisions.back());
              }).find("the hand ended after"),
              std::string::npos);
    // Only the recorded money changes, so every decision replays and just the final comparison
    // fails.
    EXPECT_NE(
        tampered([](HandRecord& r) { r.outcome.userMoney += 100; }).find("the outcome differs"),
        std::string::npos);
    // Two decisions of different players in the wrong order: the game asks the other player.
    std::size_t turn = 0;
    // Finds the first two neighbouring decisions made by different players. If decisions 0 and 1
    // are both the user's and decision 2 is the computer's, turn ends at 1 and the message must
    // begin "decision 2 (".
    while (played.decisions[turn].player == played.decisions[turn + 1].player) {
        ++turn;
    }
    const std::string swapped =
        tampered([&](HandRecord& r) { std::swap(r.decisions[turn], r.decisions[turn + 1]); });
    EXPECT_TRUE(swapped.starts_with("decision " + std::to_string(turn + 1) + " (")) << swapped;
}

}  // namespace
}  // namespace matgo::sim
