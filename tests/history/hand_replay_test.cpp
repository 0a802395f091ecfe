// A kept hand watched again on a game with the user signed in: each hand of the corpus (the rare
// flows among them, chongtong on the deal too) plays to its recorded outcome, and once the replay
// ends the user's balance, counters and stake are as before, with an empty board; a replay left
// in the middle of the hand ends it at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/table_access.h"
#include "history/hand_replay.h"
#include "records/hand_outcome.h"
#include "records/record_file.h"
#include "replay/headless_table.h"

namespace matgo {
namespace {

std::vector<HandRecord> corpus() {
    const char* data = std::getenv("MATGO_TEST_DATA");
    std::ifstream file(std::string(data != nullptr ? data : "tests/data") +
                       "/records/rare_flows.txt");
    const std::string contents(std::istreambuf_iterator<char>(file), {});
    return RecordFile_Read(contents).records;
}

// Lets the game's timers run on virtual time until the predicate holds.
bool runUntil(Game& game, const std::function<bool()>& done) {
    for (int second = 0; second < 3 * 3600 && !done(); ++second) {
        game.platform.loop.wait(1.0);
    }
    return done();
}

struct Before {
    explicit Before(const Game& game)
        : balance(game.Account.Balance),
          money(game.Players[kUser].Money),
          wins(game.Account.Wins),
          losses(game.Account.Losses),
          stake(game.StakePerPoint) {}
    bool operator==(const Before&) const = default;

    std::string balance;
    std::string money;
    std::string wins;
    std::string losses;
    std::string stake;
};

TEST(HandReplay, EachHandPlaysToItsOutcomeAndChangesNothingThatLasts) {
    HeadlessTable table;
    Game& game = table.game();
    game.StakePerPoint = "300";
    const Before before(game);
    const std::vector<HandRecord> records = corpus();
    ASSERT_FALSE(records.empty());
    for (const HandRecord& record : records) {
        SCOPED_TRACE(Outcome_Text(record.outcome));
        HandReplay replay(game, record);
        ASSERT_TRUE(replay.begin());
        EXPECT_EQ(game.decisions, &replay);
        ASSERT_TRUE(runUntil(game, [&] { return game.GameInfo.HandState == "F"; }));
        EXPECT_EQ(replay.difference(), "");
        EXPECT_EQ(replay.played(), record.decisions.size());
        EXPECT_EQ(Outcome_Read(game, record.userBalance), record.outcome);
        replay.end();
        EXPECT_EQ(game.decisions, nullptr);
        EXPECT_FALSE(game.window.picResult.Visible);
        EXPECT_EQ(Before(game), before);
    }
}

TEST(HandReplay, LeftInTheMiddleTheHandIsCutOff) {
    HeadlessTable table;
    Game& game = table.game();
    const Before before(game);
    const std::vector<HandRecord> records = corpus();
    const HandRecord& longest = *std::max_element(
        records.begin(), records.end(),
        [](const auto& a, const auto& b) { return a.decisions.size() < b.decisions.size(); });
    HandReplay replay(game, longest);
    ASSERT_TRUE(replay.begin());
    ASSERT_TRUE(runUntil(game, [&] { return replay.played() >= 6; }));
    replay.leave();
    replay.end();
    EXPECT_EQ(game.GameInfo.HandState, "F");
    for (int card = 0; card < kCardTableSize; ++card) {
        EXPECT_FALSE(CardImage(game, card).Visible) << card;
    }
    EXPECT_EQ(Before(game), before);
}

}  // namespace
}  // namespace matgo
