/*
 * Tests the go/stop panel that 게임_고스톱폼셋팅 lays out, on a headless platform whose drawing is
 * recorded. The fixture gives the user a score of 7 with three goes at a stake of 100 while a hand
 * is on, and a listener records each stopCalled. Normally the panel shows two buttons, starts a
 * one-second timer and writes what stopping would win. A minimised window instead stops for the
 * user at once and leaves both the panel and the timer off.
 */
#include <gtest/gtest.h>

#include "opponent/recorded_drawing.h"
#include "platform/headless/headless_platform.h"
#include "scoring/go_stop.h"
#include "scoring/go_stop_panel.h"

namespace matgo {
namespace {

class StopListener : public GameEvents {
  public:
    void stopCalled(int player) override { stops.push_back(player); }
    std::vector<int> stops;
};

class GoStopPanel : public testing::Test {
  protected:
    GoStopPanel() {
        game.events = &listener;
        game.Account.Name = "나";
        game.Players[kUser].Name = "나";
        game.Players[kUser].IsUser = 1;
        game.Players[kUser].Score = 7;
        game.Players[kUser].GoCount = 3;
        game.Players[kComputer].Name = "진한벨모라양";
        game.Players[kComputer].CapturedCount = 5;
        game.StakePerPoint = "100";
        game.GameInfo.HandState = "S";
    }

    HeadlessPlatform hp;
    Game game{hp.services()};
    StopListener listener;
};

TEST_F(GoStopPanel, ShowsBothButtonsAndWhatStoppingWouldWin) {
    게임_고스톱폼셋팅(game);

    PictureControl& panel = game.window.picGostop;
    EXPECT_TRUE(panel.Visible);
    EXPECT_TRUE(game.window.tmrGostop.Enabled());
    EXPECT_EQ(game.window.tmrGostop.Interval(), 1000);
    const auto copies = pictureCopies(panel);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].picture, "btn_GoStopMenu_Go.gif");
    EXPECT_EQ(copies[0].source, (Rect{0, 0, 94, 59}));
    EXPECT_EQ(copies[0].destination, (Rect{12, 40, 94, 59}));
    EXPECT_EQ(copies[1].picture, "btn_GoStopMenu_Stop.gif");
    EXPECT_EQ(copies[1].destination, (Rect{114, 40, 94, 59}));
    // The two writes differ by one pixel in each direction: the first is at (21, 127) and the
    // second, in white, is at (20, 126).
    const auto written = texts(panel);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[1].text, "<2000원> 획득가능");  // (7 + 3) x 2 points at 100
    EXPECT_EQ(written[1].at, (Point{20, 126}));
    EXPECT_EQ(written[1].style.colour, 0xFFFFFFu);
    EXPECT_EQ(written[0].at, (Point{21, 127}));
    EXPECT_TRUE(listener.stops.empty());
}

TEST_F(GoStopPanel, AMinimisedWindowStopsForTheUserAtOnce) {
    game.window.State = WindowState::Minimised;
    게임_고스톱폼셋팅(game);

    EXPECT_EQ(listener.stops, std::vector<int>{kUser});
    EXPECT_FALSE(game.window.picGostop.Visible);
    EXPECT_FALSE(game.window.tmrGostop.Enabled());
}

}  // namespace
}  // namespace matgo
