/*
 * Tests for 게임_첫뻑 and Winnings_Adjust on a TableFixture. A positive amount is added to the
 * player's Money and Winnings with one notice, and for the user the account balance follows the
 * money. A negative amount is taken away without a notice, and no sign survives, so "--200" takes
 * 200. Outside a hand, when HandState is "F", nothing changes.
 */
#include <gtest/gtest.h>

#include "engine/table_fixture.h"
#include "scoring/first_ppeok.h"
#include "scoring/settlement.h"
#include "scoring/special_plays.h"
#include "scoring/winnings.h"

namespace matgo {
namespace {

TEST(FirstPpeok, TheEarnerGainsMoneyAndWinningsWithANotice) {
    TableFixture t;
    t.game.Players[kUser].Money = "5000";
    t.game.Players[kUser].Winnings = "-100";
    게임_첫뻑(t.game, kUser, "300");
    EXPECT_EQ(t.game.Players[kUser].Money, "5300");
    EXPECT_EQ(t.game.Players[kUser].Winnings, "200");
    EXPECT_EQ(t.game.Account.Balance, "5300");
    ASSERT_EQ(t.log.notices.size(), 1u);
    EXPECT_EQ(t.log.notices[0].text, "<홍길동>님 첫뻑!으로 [300원]을 획득하셨습니다 !!");
    EXPECT_EQ(t.log.notices[0].colour, 0xFFFFu);
}

TEST(FirstPpeok, ThePayerLosesTheAmountSilently) {
    TableFixture t;
    t.game.Players[kComputer].Money = "1000";
    게임_첫뻑(t.game, kComputer, "-300");
    EXPECT_EQ(t.game.Players[kComputer].Money, "700");
    EXPECT_EQ(t.game.Players[kComputer].Winnings, "-300");
    EXPECT_EQ(t.game.Account.Balance, "1000000");  // the computer's money is not the account's
    EXPECT_TRUE(t.log.notices.empty());

    게임_첫뻑(t.game, kComputer, "--200");  // every sign is stripped
    EXPECT_EQ(t.game.Players[kComputer].Money, "500");
}

TEST(FirstPpeok, DoesNothingBetweenHands) {
    TableFixture t;
    t.game.GameInfo.HandState = "F";
    게임_첫뻑(t.game, kUser, "300");
    EXPECT_EQ(t.game.Players[kUser].Money, "1000000");
    EXPECT_EQ(t.game.Players[kUser].Winnings, "0");
    EXPECT_TRUE(t.log.notices.empty());
}

TEST(Winnings, AdjustAddsOrSubtracts) {
    TableFixture t;
    // false subtracts and true adds: 0 - 700 = -700, then -700 + 1000 = 300.
    Winnings_Adjust(t.game, kComputer, "700", false);
    EXPECT_EQ(t.game.Players[kComputer].Winnings, "-700");
    Winnings_Adjust(t.game, kComputer, "1000", true);
    EXPECT_EQ(t.game.Players[kComputer].Winnings, "300");
    // An empty Winnings reads as 0, so adding 50 gives "50".
    t.game.Players[kUser].Winnings = "";
    Winnings_Adjust(t.game, kUser, "50", true);
    EXPECT_EQ(t.game.Players[kUser].Winnings, "50");
}

}  // namespace
}  // namespace matgo
