#include "sim/invariants.h"

#include <gtest/gtest.h>

#include "scoring/bcals/bcals.h"
#include "sim/session.h"

namespace matgo::sim {
namespace {

class Invariants : public ::testing::Test {
  protected:
    Session session{{3, 1, "100", UserMode::Timeout, std::nullopt}};
    Game& game = session.game();

    void SetUp() override {
        before = Baseline_Take(game);
        result = session.playHand();
        ASSERT_TRUE(result.ended);
        ASSERT_TRUE(result.violations.empty()) << result.violations.front();
    }

    HandBaseline before;
    HandResult result;
};

TEST_F(Invariants, ACardInTwoPlacesIsCaught) {
    // Put a captured card back into the stock table as well.
    const int card = [&] {
        for (int c = 0; c < game.GameInfo.CardCount; ++c) {
            if (game.Cards[static_cast<std::size_t>(c)].Location >= 10) {
                return c;
            }
        }
        return -1;
    }();
    ASSERT_GE(card, 0);
    game.Stock[0] = static_cast<std::int16_t>(card);
    EXPECT_FALSE(CheckCardPlaces(game).empty());
}

TEST_F(Invariants, ALocationWrittenPastTheMasksIsCaught) {
    // A record copied whole carries its location past the table's masks. Copied onto a card out
    // of play, which no other table names, only the masks can tell.
    ASSERT_LT(game.GameInfo.CardCount, kCardTableSize);
    int placed = 0;
    while (game.Cards[static_cast<std::size_t>(placed)].Location == InStock) {
        ++placed;
    }
    game.Cards[kCardTableSize - 1] = game.Cards[static_cast<std::size_t>(placed)];
    EXPECT_FALSE(CheckCardPlaces(game).empty());
}

TEST_F(Invariants, MoneyFromNowhereIsCaught) {
    HandBaseline lowered = before;
    lowered.userMoney = "0";
    EXPECT_FALSE(CheckMoneyAndCounters(game, lowered).empty());
}

TEST_F(Invariants, ACounterThatDidNotMoveIsCaught) {
    HandBaseline moved = before;
    moved.userWins = game.Players[kUser].Wins;
    moved.userLosses = game.Players[kUser].Losses;
    moved.userDraws = game.Players[kUser].Draws;
    EXPECT_FALSE(CheckMoneyAndCounters(game, moved).empty());
}

// Amounts past 64 bits are checked in decimal text, to the same verdicts; a balance below zero
// or a counter moved by two is caught even when the money is conserved.
TEST_F(Invariants, MoneyAndCountersJudgedAlikeAtAnyLength) {
    const std::string far = "100000000000000000000";  // 10^20
    PlayerState& user = game.Players[kUser];
    const std::string userMoney = user.Money;
    struct Case {
        const char* what;
        std::string userMoneyNow, userMoneyBefore, userWinsBefore;
        bool faults;
    };
    const std::string gain = BCals_Subtract(userMoney, before.userMoney);
    const std::string wins = before.userWins;
    const Case cases[] = {
        {"as played", userMoney, before.userMoney, wins, false},
        {"both amounts past 64 bits", BCals_Add(userMoney, far), BCals_Add(before.userMoney, far),
         wins, false},
        {"past 64 bits, not conserved", BCals_Add(userMoney, far), before.userMoney, wins, true},
        {"conserved down to a negative balance", BCals_Subtract("0", "5"),
         BCals_Subtract(BCals_Subtract("0", "5"), gain), wins, true},
        {"a leading zero is read as its value", "0" + userMoney, before.userMoney, wins, false},
        {"wins moved by two", userMoney, before.userMoney, BCals_Subtract(wins, "1"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        user.Money = c.userMoneyNow;
        HandBaseline baseline = before;
        baseline.userMoney = c.userMoneyBefore;
        baseline.userWins = c.userWinsBefore;
        EXPECT_EQ(!CheckMoneyAndCounters(game, baseline).empty(), c.faults);
    }
    user.Money = userMoney;
}

}  // namespace
}  // namespace matgo::sim
