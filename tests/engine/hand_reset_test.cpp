/*
 * Checks that Game_ResetHand returns the hand's state, counters, boards, floor slots and window
 * controls to idle values, and that the shuffle timer plays its animation and then redraws the
 * board. Both tests lay cards with TableFixture, call the engine once or run its timer loop, and
 * then read the game's fields. Drawing is checked through the operations recorded on the board
 * canvas.
 */
#include <gtest/gtest.h>

#include "engine/hand_reset.h"
#include "engine/shuffle_animation.h"
#include "engine/table_fixture.h"
#include "platform/headless/recording_canvas.h"

namespace matgo {
namespace {

// Relies on the board's canvas being a RecordingCanvas; any other canvas type would make this
// static_cast undefined.
std::vector<CanvasOperation> boardOperations(Game& game) {
    return static_cast<RecordingCanvas&>(*game.window.픽쳐_게임판.canvas).operations();
}

TEST(HandReset, ReturnsTablesAndControlsToTheirIdleForm) {
    TableFixture t;
    GameWindow& w = t.game.window;
    t.inHand(kUser, {3, 4});
    t.inPile(kComputer, {0, 41, 32});
    t.onFloor({10});
    t.card(32).Kind = Pi;
    PlayerState& computer = t.game.Players[kComputer];
    computer.Score = 7;
    computer.GoCount = 2;
    computer.PpeokCount = 1;
    computer.HongdanShown = 1;
    // A nonzero balance is set here to show the reset keeps it, while the other counters are
    // cleared.
    computer.Winnings = "-700";
    t.game.PpeokOwner[3] = 1;
    t.game.GameInfo.CurrentPlayer = 1;
    t.game.GameInfo.CurrentMission = 4;
    t.game.GameInfo.ThreeGoFlag = -1;
    t.game.GameInfo.AwaitingUserPlay = true;
    t.game.TurnInfo.HandCapture = {3, 10};
    t.game.TurnInfo.HandMonth = 3;
    t.game.TurnInfo.SpecialEvent = 2;
    w.쉐입_차례표시.Visible = true;
    w.겜차례타이머.setEnabled(true);
    w.픽쳐_미션수행.Tag = "T";
    w.lblPinum[0].Visible = true;
    w.lblPinum[0].Caption = "4";
    w.임지_타임아웃.Visible = true;
    w.lblMessage.Visible = true;
    w.lblMessage.Caption = "...";
    w.폭탄패[2].Visible = true;
    // Placeholder tags are cleared to an empty string, not reset to "0".
    w.폭탄패1[0].Tag = "0";
    t.image(0).Tag = "5";
    t.image(0).Picture = "face";
    t.image(7).Picture = "face";

    Game_ResetHand(t.game);

    EXPECT_EQ(t.game.GameInfo.HandState, "F");
    EXPECT_EQ(t.game.GameInfo.CurrentPlayer, -1);
    EXPECT_EQ(t.game.GameInfo.CurrentMission, -1);
    EXPECT_EQ(t.game.GameInfo.ThreeGoFlag, 0);
    EXPECT_FALSE(t.game.GameInfo.AwaitingUserPlay);
    EXPECT_TRUE(t.game.TurnInfo.HandCapture.empty());
    EXPECT_EQ(t.game.TurnInfo.HandMonth, -1);
    EXPECT_EQ(t.game.TurnInfo.PlayedCard, 0);
    EXPECT_EQ(t.game.TurnInfo.SpecialEvent, 0);
    EXPECT_EQ(computer.Score, 0);
    EXPECT_EQ(computer.GoCount, 0);
    EXPECT_EQ(computer.PpeokCount, 0);
    EXPECT_EQ(computer.HongdanShown, 0);
    EXPECT_EQ(computer.Winnings, "-700");  // kept across hands
    for (const PlayerBoard& board : t.game.Boards) {
        EXPECT_EQ(board.PileCount, (std::array<std::int16_t, 5>{}));
        EXPECT_EQ(board.CapturedPile[2][0], -1);
        EXPECT_EQ(board.Hand[0], -1);
    }
    for (const FloorSlotInfo& slot : t.game.FloorSlots) {
        EXPECT_EQ(slot.Occupied, 0);
    }
    EXPECT_EQ(t.game.PpeokOwner[3], -1);
    EXPECT_EQ(t.card(32).Kind, Yeol);

    EXPECT_FALSE(w.쉐입_차례표시.Visible);
    EXPECT_EQ(w.쉐입_차례표시.Tag, "0");
    EXPECT_FALSE(w.겜차례타이머.Enabled());
    EXPECT_EQ(w.픽쳐_미션수행.Tag, "N");
    EXPECT_FALSE(w.lblPinum[0].Visible);
    EXPECT_EQ(w.lblPinum[0].Caption, "0");
    EXPECT_FALSE(w.임지_타임아웃.Visible);
    EXPECT_FALSE(w.lblMessage.Visible);
    EXPECT_EQ(w.lblMessage.Caption, "");
    EXPECT_FALSE(w.폭탄패[2].Visible);
    EXPECT_EQ(w.폭탄패1[0].Tag, "");
    EXPECT_FALSE(t.image(0).Visible);
    EXPECT_EQ(t.image(0).Tag, "");
    EXPECT_EQ(t.image(0).Picture, "face");  // element 0 stays loaded
    EXPECT_EQ(t.image(7).Picture, "");
    EXPECT_FALSE(t.image(7).Visible);

    // The status digits of both rows are erased from the clean board.
    int erased = 0;
    for (const CanvasOperation& op : boardOperations(t.game)) {
        // The bool adds 1 only for a Picture operation that draws img_groom.jpg, so other kinds of
        // operation and other pictures count nothing.
        erased += op.kind == CanvasOperation::Kind::Picture && op.picture == "img_groom.jpg";
    }
    EXPECT_GE(erased, 6);
}

TEST(ShuffleAnimation, ShowsSevenFramesOverEightTicksWithThreeChaks) {
    TableFixture t;
    TimerControl& mix = t.game.window.tmrMix;
    // The tick handler is wired by hand, so each loop tick calls tmrMix_Timer on this game.
    mix.onTick = [&] { tmrMix_Timer(t.game); };
    mix.Tag = "T";
    mix.setEnabled(true);
    // The loop runs until the timer turns itself off, and the test stops here if that never
    // happens.
    ASSERT_TRUE(t.hp.loop.runUntil([&] { return !mix.Enabled(); }));

    // Eight ticks in 1.6 seconds means one tick every 0.2 seconds.
    EXPECT_NEAR(t.hp.loop.now(), 1.6, 1e-6);
    EXPECT_EQ(mix.Tag, "N");
    EXPECT_EQ(t.game.window.MixTicks, 0);
    EXPECT_EQ(t.log.soundNames(), (std::vector<std::string>{"CHAK", "CHAK", "CHAK"}));

    const Rect sprite{208, 215, 136, 135};
    std::vector<int> frames;
    const auto operations = boardOperations(t.game);
    for (const CanvasOperation& op : operations) {
        if (op.picture == "mix.jpg") {
            EXPECT_EQ(op.destination, sprite);
            EXPECT_EQ(op.source.width, 136);
            frames.push_back(op.source.left);
        }
    }
    // The seven draws alternate between two sprite cells, at source left 0 and 135, and all of
    // them use the same destination rectangle.
    EXPECT_EQ(frames, (std::vector<int>{0, 135, 0, 135, 0, 135, 0}));
    // Afterwards the board shows what lay under the sprite.
    ASSERT_GE(operations.size(), 2u);
    // The second-to-last operation copies the sprite's rectangle from img_groom.jpg onto the same
    // spot, and the last one refreshes the board.
    const CanvasOperation& erase = operations[operations.size() - 2];
    EXPECT_EQ(erase.picture, "img_groom.jpg");
    EXPECT_EQ(erase.source, sprite);
    EXPECT_EQ(erase.destination, sprite);
    EXPECT_EQ(operations.back().kind, CanvasOperation::Kind::Refresh);
}

}  // namespace
}  // namespace matgo
