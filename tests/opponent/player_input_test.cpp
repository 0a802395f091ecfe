/*
 * Checks the user's input handlers and the timers they start. Card presses and releases are
 * ignored outside the user's turn, after the hand ends, or on cards the user does not hold. A
 * right press held down fills the power bar. Arrow keys change the card speed. A placeholder click
 * flips a card, and the result panel's OK button clears the hand. The tests also check the
 * two-second display of the computer's shake and the idle close timer that starts once a result is
 * dismissed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/floor_and_hand.h"
#include "engine/turn.h"
#include "opponent/play_table.h"
#include "opponent/player_input.h"
#include "opponent/recorded_drawing.h"
#include "opponent/result_panel.h"
#include "scoring/settlement.h"

namespace matgo {
namespace {

TEST(PlayerInput, ClicksOutsideTheUsersTurnChangeNothing) {
    MatchTable t;
    게임_차례(t.game, PlayTable::kComputerName);
    카드_MouseUp(t.game, 0);  // the computer's turn
    // A placeholder that has been given is still ignored while it is the computer's turn.
    t.game.window.폭탄패[0].Tag = "1";
    폭탄패_Click(t.game, 0);
    EXPECT_TRUE(t.trace.starting("play").empty());
    EXPECT_TRUE(t.trace.starting("flip").empty());

    MatchTable ended;
    ended.userTurn();
    // After the hand ends, neither a press nor a release plays a card or makes the click sound.
    ended.game.GameInfo.HandState = "F";
    카드_MouseDown(ended.game, 0, MouseButton::Left);
    카드_MouseUp(ended.game, 0);
    EXPECT_TRUE(ended.trace.starting("play").empty());
    EXPECT_FALSE(ended.trace.has("sound\tCLICK\t"));

    MatchTable elsewhere;
    elsewhere.userTurn();
    // None of these counts as the user's play, so the game keeps waiting for one.
    카드_MouseUp(elsewhere.game, 8);   // the computer's card
    카드_MouseUp(elsewhere.game, 2);   // a floor card
    카드_MouseUp(elsewhere.game, 60);  // no card at all
    폭탄패_Click(elsewhere.game, 1);   // a placeholder never given
    EXPECT_TRUE(elsewhere.trace.starting("play").empty());
    EXPECT_TRUE(elsewhere.trace.starting("flip").empty());
    EXPECT_TRUE(elsewhere.game.GameInfo.AwaitingUserPlay);
}

TEST(PlayerInput, OnlyTheFirstPlayOfATurnIsTaken) {
    MatchTable t;
    t.userTurn();
    // A second click arrives while the first card slides; then the turn's time-out would fall.
    t.hp.loop.post([&] { 카드_MouseUp(t.game, 5); });
    카드_MouseUp(t.game, 0);
    // The card is already in play, so this click and the posted one are both dropped.
    카드_MouseUp(t.game, 5);
    EXPECT_EQ(t.trace.starting("play"), std::vector<std::string>{"play\t0\t0"});
    EXPECT_EQ(t.game.GameInfo.CurrentPlayer, kComputer);

    t.wait(2.0);  // the computer plays on its second tick
    EXPECT_EQ(t.trace.starting("play"), (std::vector<std::string>{"play\t0\t0", "play\t1\t8"}));
    // Card 5 never left the user's hand.
    EXPECT_EQ(t.card(5).Location, InUserHand);
}

TEST(PlayerInput, ARightPressHeldTwoSecondsFillsThePowerBarAndPlaysWithFullPower) {
    MatchTable t;
    t.userTurn();
    카드_MouseDown(t.game, 0, MouseButton::Right);
    PictureControl& bar = t.game.window.픽쳐_파워바;
    EXPECT_TRUE(bar.Visible);
    // Clears the bar's recorded drawing, so only what is drawn while the press is held is counted.
    recorded(bar).forget();

    t.wait(2.0);
    // After two seconds the bar stands at 60 and its timer stops.
    EXPECT_EQ(t.game.window.타머_파워바.Tag, "60");
    EXPECT_FALSE(t.game.window.타머_파워바.Enabled());
    std::vector<CanvasOperation> boxes;
    for (const CanvasOperation& op : recorded(bar).operations()) {
        if (op.kind == CanvasOperation::Kind::Box) {
            boxes.push_back(op);
        }
    }
    ASSERT_EQ(boxes.size(), 60u);
    // The last twenty boxes are red, 2 px wide and 3 px apart from x 2, so the twentieth starts at
    // x 59.
    for (int k = 0; k < 20; ++k) {
        const CanvasOperation& last = boxes[static_cast<std::size_t>(40 + k)];
        EXPECT_EQ(last.style.colour, Rgb(255, 0, 0));
        EXPECT_EQ(last.destination, (Rect{3 * k + 2, 2, 2, 10}));
    }

    카드_MouseUp(t.game, 0);
    EXPECT_TRUE(t.trace.has("play\t0\t0"));
    // The POWER sound marks a play made at full power.
    EXPECT_TRUE(t.trace.has("sound\tPOWER\t"));
    EXPECT_FALSE(bar.Visible);
}

TEST(PlayerInput, ALaterTimeOutPlaysWithoutThePowerOfAnEarlierPress) {
    MatchTable t;
    t.userTurn();
    카드_MouseDown(t.game, 0, MouseButton::Right);
    t.wait(2.0);
    카드_MouseUp(t.game, 0);
    ASSERT_EQ(t.trace.count("sound\tPOWER\t"), 1);

    // The computer plays, then the user's next turn runs out: card 5 goes down on its pi.
    ASSERT_TRUE(t.runUntil([&] { return t.trace.has("play\t0\t5"); }));
    // Still one: the time-out play does not reuse the earlier full-power press.
    EXPECT_EQ(t.trace.count("sound\tPOWER\t"), 1);
}

TEST(PlayerInput, ArrowKeysChangeTheCardSpeedAndShowIt) {
    struct Case {
        int speed;
        std::vector<int> keys;
        int expected;
    };
    // 37 lowers the speed and stops at 0, while 39 raises it. 300 goes to 301, and {37, 39, 39}
    // takes 40 through 39 and 40 to 41.
    for (const Case& c : {Case{0, {37}, 0}, Case{1, {37, 37}, 0}, Case{40, {39, 39, 39}, 43},
                          Case{300, {39}, 301}, Case{40, {37, 39, 39}, 41}}) {
        PlayTable t;
        t.game.CardSpeed = c.speed;
        const double before = t.hp.loop.now();
        for (const int key : c.keys) {
            Form_KeyDown(t.game, key);
        }
        EXPECT_EQ(t.game.CardSpeed, c.expected);
        const Label& label = t.game.window.라벨_패속도;
        EXPECT_EQ(label.Caption, "패속도=> " + std::to_string(c.expected));
        EXPECT_EQ(label.ForeColor, 0xFFFFu);
        EXPECT_FALSE(label.Visible);  // shown for half a second after each key
        // Each key shows the label for half a second, so the loop advances 0.5 s per key.
        EXPECT_DOUBLE_EQ(t.hp.loop.now() - before, 0.5 * static_cast<double>(c.keys.size()));
    }

    PlayTable other;
    // Key 38 does not change the speed.
    Form_KeyDown(other.game, 38);
    other.game.window.픽쳐_게임판.Visible = false;
    // With the board hidden, arrow keys are ignored and no caption is set.
    Form_KeyDown(other.game, 39);
    EXPECT_EQ(other.game.CardSpeed, 40);
    EXPECT_EQ(other.game.window.라벨_패속도.Caption, "");
}

TEST(PlayerInput, APlaceholderClickBurstsItAndOnlyFlips) {
    MatchTable t;
    auto& placeholders = t.game.window.폭탄패;
    placeholders[0].Tag = placeholders[1].Tag = "1";
    placeholders[0].Visible = placeholders[1].Visible = true;
    t.userTurn();

    폭탄패_MouseDown(t.game, 0);
    폭탄패_MouseUp(t.game, 0);
    // A click spends the placeholder and flips the first stock card. The turn then passes, so the
    // second click finds nothing to do.
    폭탄패_Click(t.game, 0);
    폭탄패_Click(t.game, 1);
    EXPECT_EQ(placeholders[0].Tag, "101");
    EXPECT_FALSE(placeholders[0].Visible);
    EXPECT_EQ(placeholders[0].Picture, "폭탄팡#4");
    EXPECT_EQ(placeholders[1].Tag, "1");
    EXPECT_EQ(t.trace.starting("flip"), std::vector<std::string>{"flip\t0\t36"});
    EXPECT_TRUE(t.trace.starting("play").empty());
    // The burst animation is back at frame 0 once it has played.
    EXPECT_EQ(t.game.window.BombAnimFrame, 0);
    EXPECT_EQ(t.game.GameInfo.CurrentPlayer, kComputer);
}

TEST(PlayerInput, TheComputersShakeIsShownForTwoSecondsAndThenItsCardIsPlayed) {
    PlayTable t;
    t.inHand(kComputer, {12, 13, 14, 36});
    t.inHand(kUser, {0});
    t.onFloor({20});
    t.inStock({37, 40, 44});
    // Compacting the hand marks card 12 as one of a triple, the condition the assert below
    // requires.
    Hand_Compact(t.game, kComputer);
    ASSERT_EQ(t.card(12).Mark, 1);
    게임_차례(t.game, PlayTable::kComputerName);

    t.wait(2.0);
    // indexOf returns the line count when a line is missing, so the next two asserts check that
    // both lines were written.
    const std::size_t shake = t.trace.indexOf("shake\t1\t12");
    const std::size_t play = t.trace.indexOf("play\t1\t12");
    ASSERT_LT(shake, t.trace.lines.size());
    ASSERT_LT(play, t.trace.lines.size());
    EXPECT_LT(shake, play);
    EXPECT_TRUE(t.trace.has("notice\t[벨모라가게쥔장]님께서 흔들었습니다"));
    EXPECT_EQ(t.game.Players[kComputer].ShakeCount, 1);
    const PictureControl& shown = t.game.window.picCommon;
    EXPECT_FALSE(shown.Visible);
    EXPECT_EQ(shown.Picture, "pop_Window_WaveOK.gif");
    EXPECT_EQ(t.game.GameInfo.CurrentPlayer, kUser);
}

TEST(PlayerInput, TheResultOkButtonClearsTheHandAndTheIdleWindowClosesAfterTwentyMinutes) {
    PlayTable t;
    t.inHand(kUser, {0});
    t.inPile(kUser, {2});
    t.inPile(kComputer, {46});
    생성_무승부결과창(t.game);
    PictureControl& result = t.game.window.picResult;
    ASSERT_TRUE(result.Visible);

    // A right press, the capture button and the gap beside it all leave the panel open.
    picResult_MouseDown(t.game, MouseButton::Right, 198, 164);
    picResult_MouseDown(t.game, MouseButton::Left, 193, 164);  // the capture button
    picResult_MouseDown(t.game, MouseButton::Left, 197, 164);  // between the buttons
    EXPECT_TRUE(result.Visible);

    // The OK button closes the panel, empties the user's hand and pile, and starts a timer that
    // fires every minute.
    picResult_MouseDown(t.game, MouseButton::Left, 297, 204);
    EXPECT_FALSE(result.Visible);
    EXPECT_EQ(t.board(kUser).Hand[0], -1);
    EXPECT_EQ(t.board(kUser).PileCount[Pi], 0);
    EXPECT_TRUE(t.game.window.tmrHuu.Enabled());
    EXPECT_EQ(t.game.window.tmrHuu.Interval(), 60000);

    // At 1199 seconds, one second short of twenty minutes, the window is still loaded.
    t.wait(19 * 60 + 59);
    EXPECT_TRUE(t.game.window.Loaded);
    t.wait(2);
    // Two seconds later it has closed and traced "close", and its timer is off.
    EXPECT_FALSE(t.game.window.Loaded);
    EXPECT_TRUE(t.trace.has("close"));
    EXPECT_FALSE(t.game.window.tmrHuu.Enabled());
}

}  // namespace
}  // namespace matgo
