/*
 * Checks the timed decision panels: Go/Stop, the September animal, the choice between two floor
 * cards and the shake question. Each panel draws a nine-box countdown, and left alone it gives its
 * default answer. The tests also fix which presses count and where each button's edges lie. Every
 * table is a PlayTable, whose trace records every game event as a line that the tests search.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/floor_and_hand.h"
#include "engine/turn.h"
#include "opponent/decision_panels.h"
#include "opponent/panel_answers.h"
#include "opponent/play_table.h"
#include "opponent/player_input.h"
#include "opponent/recorded_drawing.h"
#include "scoring/go_stop.h"
#include "scoring/go_stop_panel.h"
#include "scoring/score_calculation.h"

namespace matgo {
namespace {

constexpr Colour kCountdownColour = 0xFFFF00;

// The countdown's nine boxes, one a second, in a row from (x0, y0).
void expectCountdownBoxes(PictureControl& panel, int x0, int y0) {
    // Collects only the Box operations recorded on the panel's canvas, each of which must use the
    // countdown colour.
    std::vector<Rect> boxes;
    for (const CanvasOperation& op : recorded(panel).operations()) {
        if (op.kind == CanvasOperation::Kind::Box) {
            EXPECT_EQ(op.style.colour, kCountdownColour);
            boxes.push_back(op.destination);
        }
    }
    std::vector<Rect> expected;
    for (int n = 1; n <= 9; ++n) {
        // Nine 9×9 boxes, 10 px apart: from (60, 107) the last box sits at x 140.
        expected.push_back({x0 + 10 * (n - 1), y0, 9, 9});
    }
    EXPECT_EQ(boxes, expected);
}

// The user has 7 points from sixteen single pi on the third turn; the computer holds one ribbon.
struct GoStopTable : PlayTable {
    GoStopTable() {
        inPile(kUser, {2, 3, 6, 7, 10, 11, 14, 15, 18, 19, 22, 23, 26, 27, 30, 31});
        inPile(kComputer, {46});
        inHand(kUser, {0, 4});
        inHand(kComputer, {8, 12});
        inStock({36, 40, 44});
        game.Players[kUser].TurnCount = 3;
        game.Players[kComputer].TurnCount = 3;
        game.GameInfo.CurrentPlayer = kUser;
        // Scoring runs before the panel is set up, so the user's 7 points are in place when the
        // question is shown.
        점수_계산하기(game, kUser);
        게임_고스톱폼셋팅(game);
    }
};

TEST(DecisionPanels, TheGoStopPanelLeftAloneForTenSecondsStops) {
    GoStopTable t;
    ASSERT_TRUE(t.game.window.picGostop.Visible);
    // HandState "F" is the state the hand reaches once it is over.
    ASSERT_TRUE(t.runUntil([&] { return t.game.GameInfo.HandState == "F"; }));

    expectCountdownBoxes(t.game.window.picGostop, 60, 107);
    EXPECT_TRUE(t.trace.has("stop\t0"));
    EXPECT_TRUE(t.trace.has("result\t0\tW\t700\t0"));
    EXPECT_FALSE(t.game.window.picGostop.Visible);
    // Closing the panel also resets its tick counter.
    EXPECT_EQ(t.game.window.PanelTick, 0);
}

TEST(DecisionPanels, GoStopButtonsCountFromEdgeToEdge) {
    struct Press {
        int x;
        int y;
        const char* answer;  // the trace line it gives; empty when it hits nothing
    };
    // The go button covers x 12 to 106 and the stop button x 114 to 208, both edges included, over
    // y 40 to 99. x 107 to 113 and y 100 hit nothing.
    for (const Press press : {Press{12, 40, "go\t0\t1"}, Press{106, 99, "go\t0\t1"},
                              Press{107, 40, ""}, Press{113, 70, ""}, Press{114, 40, "stop\t0"},
                              Press{208, 99, "stop\t0"}, Press{209, 99, ""}, Press{50, 100, ""}}) {
        SCOPED_TRACE(std::to_string(press.x) + "," + std::to_string(press.y));
        GoStopTable t;
        picGostop_MouseDown(t.game, MouseButton::Left, press.x, press.y);
        // An empty answer means the press should give no go or stop line.
        const bool answered = *press.answer != '\0';
        EXPECT_EQ(t.trace.starting("go").size() + t.trace.starting("stop").size(),
                  answered ? 1u : 0u);
        if (answered) {
            EXPECT_TRUE(t.trace.has(press.answer));
            EXPECT_TRUE(t.trace.has("sound\tCLICK\t"));
        }
        // A press beside the buttons leaves the question open and its countdown running.
        EXPECT_EQ(t.game.window.tmrGostop.Enabled(), !answered);
    }
}

TEST(DecisionPanels, ARightClickOrASecondPressDuringTheFirstChangesNothing) {
    GoStopTable t;
    // A right press is ignored: the panel stays open and gives no answer.
    picGostop_MouseDown(t.game, MouseButton::Right, 50, 60);
    EXPECT_TRUE(t.game.window.picGostop.Visible);
    EXPECT_TRUE(t.trace.starting("go").empty());

    // The second press arrives while the first shows its pressed button.
    t.hp.loop.post([&] { picGostop_MouseDown(t.game, MouseButton::Left, 50, 60); });
    picGostop_MouseDown(t.game, MouseButton::Left, 50, 60);
    // Only one Go is taken, and the count rises by one.
    EXPECT_EQ(t.trace.starting("go"), std::vector<std::string>{"go\t0\t1"});
    EXPECT_EQ(t.game.Players[kUser].GoCount, 1);
}

TEST(DecisionPanels, TheSeptemberPanelLeftAloneMovesTheAnimalToDoublePi) {
    PlayTable t;
    t.inPile(kUser, {32});
    t.image(32).Tag = "T";
    t.inHand(kUser, {0});
    t.inHand(kComputer, {8});
    t.inStock({36});
    t.game.GameInfo.CurrentPlayer = kUser;
    게임_구열폼셋팅(t.game);
    // The panel's answer has arrived once its timer has stopped.
    ASSERT_TRUE(t.runUntil([&] { return !t.game.window.tmrGuja.Enabled(); }));

    expectCountdownBoxes(t.game.window.picGuja, 79, 65);
    // The animal becomes a pi, and the user's pile counts it among the pi.
    EXPECT_EQ(t.card(32).Kind, Pi);
    EXPECT_EQ(t.board(kUser).PileCount[Pi], 1);
    EXPECT_TRUE(t.trace.has("notice\t[홍길동]님께서 구열을 쌍피로 이동하셨습니다"));
}

// The user holds the January ribbon; the January gwang and a January pi lie on the floor.
struct ChoiceTable : PlayTable {
    ChoiceTable() {
        inHand(kUser, {1, 4});
        inHand(kComputer, {8, 12});
        onFloor({0, 2, 20});
        inStock({36, 40, 44});
        게임_차례(game, kUserName);
        카드_MouseUp(game, 1);
    }
};

TEST(DecisionPanels, TheChoicePanelLeftAloneTakesTheFirstCard) {
    ChoiceTable t;
    ASSERT_TRUE(t.game.window.picSelect.Visible);
    // Left alone, the panel takes card 0, the first card it offers.
    ASSERT_TRUE(t.runUntil([&] { return t.card(0).Location == InUserPile; }));

    expectCountdownBoxes(t.game.window.picSelect, 33, 104);
    // The played ribbon goes to the pile with the chosen card, and the other January pi stays on
    // the floor.
    EXPECT_EQ(t.card(1).Location, InUserPile);
    EXPECT_EQ(t.card(2).Location, OnFloor);
    EXPECT_FALSE(t.game.window.picSelect.Visible);
}

TEST(DecisionPanels, TheChoicePanelAnswersOnlyAReleaseOnACard) {
    ChoiceTable t;
    PictureControl& panel = t.game.window.picSelect;
    // These three presses leave the question open: the first release misses the card, the second
    // uses the right button, and the third is a press, not a release.
    picSelect_MouseUp(t.game, MouseButton::Left, 69, 16);  // just right of the first card
    picSelect_MouseUp(t.game, MouseButton::Right, 93, 16);
    picSelect_MouseDown(t.game, MouseButton::Left, 93, 16);
    EXPECT_TRUE(panel.Visible);
    EXPECT_TRUE(t.game.window.tmrSelect.Enabled());
    EXPECT_EQ(t.trace.count("sound\tCLICK\t"), 1);

    // Five seconds is still inside the nine-second countdown, so the panel remains open.
    t.wait(5.0);
    // The card's area includes its far corner, so this release picks card 2.
    picSelect_MouseUp(t.game, MouseButton::Left, 129, 71);  // the second card's far corner
    EXPECT_FALSE(panel.Visible);
    EXPECT_FALSE(t.game.window.tmrSelect.Enabled());
    EXPECT_EQ(t.game.window.PanelTick, 0);
    EXPECT_EQ(t.card(2).Location, InUserPile);
    EXPECT_EQ(t.card(0).Location, OnFloor);
}

// The user holds the three April cards and nothing of April lies on the floor.
struct ShakeTable : PlayTable {
    ShakeTable() {
        inHand(kUser, {12, 13, 14, 0});
        inHand(kComputer, {8, 9});
        onFloor({20});
        inStock({36, 40, 44});
        // The hand is sorted before the turn starts.
        Hand_SortUser(game);
        게임_차례(game, kUserName);
        카드_MouseUp(game, 12);
    }
};

TEST(DecisionPanels, TheShakeQuestionLeftAlonePlaysTheCardWithoutShaking) {
    ShakeTable t;
    PictureControl& panel = t.game.window.picWave;
    ASSERT_TRUE(panel.Visible);
    EXPECT_EQ(panel.Tag, "12");
    // The card is played without shaking once the countdown runs out.
    ASSERT_TRUE(t.runUntil([&] { return t.trace.has("play\t0\t12"); }));

    expectCountdownBoxes(panel, 91, 77);
    EXPECT_TRUE(t.trace.starting("shake").empty());
    EXPECT_EQ(t.game.Players[kUser].ShakeCount, 0);
    EXPECT_FALSE(panel.Visible);
    // The triple is spent: it is not offered again.
    EXPECT_EQ(t.card(13).Mark, 3);
    // Both of the other April cards take mark 3 in the same way.
    EXPECT_EQ(t.card(14).Mark, 3);
}

TEST(DecisionPanels, ShakingGivesTheSameTurnBackAndTheCardIsThenPlayedPlainly) {
    ShakeTable t;
    // A press here answers the question with a shake.
    picWave_MouseDown(t.game, MouseButton::Left, 28, 96);
    EXPECT_TRUE(t.trace.has("shake\t0\t12"));
    EXPECT_EQ(t.game.Players[kUser].ShakeCount, 1);
    // Shaking does not use up the turn: the turn count stays at 1, and the game still waits for
    // the user's play.
    EXPECT_EQ(t.game.Players[kUser].TurnCount, 1);
    EXPECT_TRUE(t.game.GameInfo.AwaitingUserPlay);

    // Playing the same card again now goes straight down without the question.
    카드_MouseUp(t.game, 12);
    EXPECT_FALSE(t.game.window.picWave.Visible);
    EXPECT_TRUE(t.trace.has("play\t0\t12"));
}

}  // namespace
}  // namespace matgo
