/*
 * Drives whole turns on a PlayTable in virtual time to check the turn timer. The tests cover when
 * the user's countdown digits show, when a card or placeholder is played for a user who does
 * nothing, when the computer plays, and a tick that comes after the hand has ended. Each test
 * places cards or placeholders, starts a turn with 게임_차례, advances the clock with wait, and then
 * reads the trace lines and the game state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/turn.h"
#include "opponent/computer_decisions.h"
#include "opponent/play_table.h"

namespace matgo {
namespace {

// User: 0 (January gwang), 4 (February bird). Computer: 8 (March gwang), 12 (April bird).
// Floor: June and July. Nothing in either hand matches the floor.
struct QuietTable : PlayTable {
    QuietTable() {
        inHand(kUser, {0, 4});
        inHand(kComputer, {8, 12});
        onFloor({20, 24});
        // Card 36 is the first one drawn from the stock, as the flip lines in the tests below
        // show.
        inStock({36, 40, 44, 45, 38, 39});
    }
};

// Digits show from the seventh tick to the eleventh, counting 5 down to 1. On the twelfth tick the
// user's card 0 is played, and the computer plays card 8 on its second tick. In the trace lines
// the second field is 0 for the user and 1 for the computer.
TEST(TurnTimer, UserSeesTheLastFiveTicksAndPlaysOnTheTwelfthThenTheComputerOnItsSecond) {
    QuietTable t;
    게임_차례(t.game, PlayTable::kUserName);
    const PictureControl& timeOut = t.game.window.임지_타임아웃;

    std::vector<std::string> shown;
    for (int tick = 1; tick <= 11; ++tick) {
        t.wait(1.0);
        // A hidden control is noted as an empty string, so the list keeps only the frames that
        // were visible.
        shown.push_back(timeOut.Visible ? timeOut.Picture : "");
    }
    const std::string none;
    EXPECT_EQ(shown, (std::vector<std::string>{
                         none, none, none, none, none, none, "임리_타임아웃#5", "임리_타임아웃#4",
                         "임리_타임아웃#3", "임리_타임아웃#2", "임리_타임아웃#1"}));
    EXPECT_TRUE(t.trace.starting("play").empty());

    t.wait(1.0);
    // The user's lowest card goes down by itself, and the computer's turn begins.
    EXPECT_EQ(t.trace.starting("play"), std::vector<std::string>{"play\t0\t0"});
    EXPECT_FALSE(timeOut.Visible);
    EXPECT_EQ(t.game.GameInfo.CurrentPlayer, kComputer);

    t.wait(1.0);
    EXPECT_EQ(t.trace.starting("play").size(), 1u);
    EXPECT_FALSE(timeOut.Visible);  // the computer's turn shows no digits
    t.wait(1.0);
    EXPECT_EQ(t.trace.starting("play"), (std::vector<std::string>{"play\t0\t0", "play\t1\t8"}));
}

// HandState is changed after the turn starts. The next tick then switches off both the timer and
// the turn marker, and no card is played.
TEST(TurnTimer, ATickAfterTheHandEndedStopsTheTimerWithoutMoving) {
    QuietTable t;
    게임_차례(t.game, PlayTable::kComputerName);
    t.game.GameInfo.HandState = "F";
    t.wait(5.0);
    EXPECT_FALSE(t.game.window.겜차례타이머.Enabled());
    EXPECT_FALSE(t.game.window.쉐입_차례표시.Visible);
    EXPECT_TRUE(t.trace.starting("play").empty());
}

// When the time runs out, card 48 goes to the user's pile as a service line. The stock's 36 comes
// into the user's hand, and the user is still the player to move.
TEST(TurnTimer, AUserHoldingOnlyABonusCardPlaysItWhenTheTimeRunsOut) {
    PlayTable t;
    t.inHand(kUser, {48});
    t.inHand(kComputer, {8});
    t.onFloor({20});
    t.inStock({36, 40, 44});
    게임_차례(t.game, PlayTable::kUserName);

    t.wait(12.0);
    EXPECT_TRUE(t.trace.has("service\t0\t48"));
    EXPECT_EQ(t.card(48).Location, InUserPile);
    // The bonus card costs no turn: the top of the stock replaces it and the user plays again.
    EXPECT_EQ(t.card(36).Location, InUserHand);
    EXPECT_EQ(t.game.GameInfo.CurrentPlayer, kUser);
    EXPECT_TRUE(t.game.GameInfo.AwaitingUserPlay);
}

// With no hand card, the placeholders tagged "101" are passed over and index 2, the first one
// tagged "1", is used. The stock's 36 is flipped with no play, the placeholder becomes "101" and
// is hidden after its burst, and index 3 keeps "1".
TEST(TurnTimer, AUserWithNoHandCardUsesTheFirstAvailablePlaceholderWhenTheTimeRunsOut) {
    PlayTable t;
    t.inHand(kComputer, {8, 12});
    t.onFloor({20});
    t.inStock({36, 40, 44});
    auto& placeholders = t.game.window.폭탄패;
    placeholders[0].Tag = "101";
    placeholders[1].Tag = "101";
    placeholders[2].Tag = "1";
    placeholders[3].Tag = "1";
    placeholders[2].Visible = placeholders[3].Visible = true;
    게임_차례(t.game, PlayTable::kUserName);

    t.wait(12.0);
    EXPECT_TRUE(t.trace.starting("play").empty());
    EXPECT_EQ(t.trace.starting("flip"), std::vector<std::string>{"flip\t0\t36"});
    EXPECT_EQ(placeholders[2].Tag, "101");
    EXPECT_FALSE(placeholders[2].Visible);
    EXPECT_EQ(placeholders[2].Picture, "폭탄팡#4");  // the burst ran its four frames
    EXPECT_EQ(placeholders[3].Tag, "1");
    EXPECT_TRUE(t.trace.has("sound\tBOMB\t"));
}

// Both computer placeholders are tagged "0", yet one turn uses only index 2. It becomes "101",
// card 36 is flipped for player 1, and the turn passes to the user.
TEST(TurnTimer, TheComputerUsesOnlyTheLowerOfTwoPlaceholdersInOneTurn) {
    QuietTable t;
    auto& placeholders = t.game.window.폭탄패1;
    placeholders[2].Tag = "0";
    placeholders[3].Tag = "0";
    게임_차례(t.game, PlayTable::kComputerName);

    t.wait(2.0);
    EXPECT_EQ(t.trace.starting("flip"), std::vector<std::string>{"flip\t1\t36"});
    EXPECT_TRUE(t.trace.starting("play").empty());
    EXPECT_EQ(placeholders[2].Tag, "101");
    EXPECT_EQ(placeholders[3].Tag, "0");
    EXPECT_EQ(t.game.GameInfo.CurrentPlayer, kUser);
}

}  // namespace
}  // namespace matgo
