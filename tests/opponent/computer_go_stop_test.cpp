/*
 * Checks the computer's Go/Stop rule and the pause before it calls Go. Robot_DecideGo looks only
 * at the user's gwang and pi points. GoClock listens to the game's events on the headless loop to
 * time the thinking notice and the Go call.
 */
#include <gtest/gtest.h>

#include <string>

#include "opponent/computer_decisions.h"
#include "opponent/play_table.h"

namespace matgo {
namespace {

TEST(ComputerGoStop, GoesOnlyWhileTheUsersGwangAndPiPointsAreAtMostOne) {
    struct Case {
        std::int16_t gwang;
        std::int16_t pi;
        bool go;
    };
    // (0,1) and (1,0) still go, but (1,1) stops, as do (0,2) and (3,0). Two points in total are
    // already enough to stop.
    for (const Case c : {Case{0, 0, true}, Case{0, 1, true}, Case{1, 0, true}, Case{1, 1, false},
                         Case{0, 2, false}, Case{3, 0, false}}) {
        PlayTable t;
        PlayerState& user = t.game.Players[kUser];
        user.GwangPoints = c.gwang;
        user.PiPoints = c.pi;
        // Yeol and ribbons never enter the decision, nor the computer's own standing.
        user.YeolCount = 9;
        user.TtiCount = 9;
        user.Score = 20;
        t.game.Players[kComputer].GoCount = 5;
        EXPECT_EQ(Robot_DecideGo(t.game), c.go) << c.gwang << "," << c.pi;
    }
}

// Notes the virtual time of the computer's Go.
struct GoClock final : GameEvents {
    explicit GoClock(const EventLoop& loop) : loop_(loop) {}
    void notice(std::string_view text, Colour colour, bool) override {
        // Only this exact notice in this colour starts the clock. Other notices pass by
        // unrecorded.
        if (text == "[벨모라가게쥔장]님께서 고/스톱 결정중 -.-" && colour == 0xFFFFFF) {
            thinkingFrom = loop_.now();
        }
    }
    void goCalled(int, int) override { goAt = loop_.now(); }

    // Both stay at -1 until their event arrives, so an event that never comes fails the timing
    // checks.
    double thinkingFrom = -1;
    double goAt = -1;

  private:
    const EventLoop& loop_;
};

TEST(ComputerGoStop, ThinksLongerForHigherLastDigitsOfTheSeconds) {
    struct Case {
        int second;
        double pause;
    };
    // The pause grows by half a second for every two steps of the seconds' last digit, and a last
    // digit of 0 counts as the longest. For example, 36 ends in 6 and gives 1.5 s, while 50 gives
    // 2.5 s.
    for (const Case c : {Case{1, 0.5}, Case{2, 0.5}, Case{3, 1.0}, Case{14, 1.0}, Case{5, 1.5},
                         Case{36, 1.5}, Case{7, 2.0}, Case{48, 2.0}, Case{9, 2.5}, Case{50, 2.5}}) {
        PlayTable t;
        t.inHand(kUser, {0});
        t.inHand(kComputer, {8});
        t.inStock({36});
        GoClock clock(t.hp.loop);
        t.game.events = &clock;
        t.wait(c.second);  // the time of day starts at 12:00:00
        ASSERT_EQ(t.game.platform.clock.localTime().second, c.second);

        Robot_GoStopTurn(t.game, kComputer);
        // The thinking notice appears at once, so the pause is measured from the moment of the
        // turn.
        EXPECT_DOUBLE_EQ(clock.thinkingFrom, c.second);
        EXPECT_DOUBLE_EQ(clock.goAt - clock.thinkingFrom, c.pause) << c.second;
        EXPECT_EQ(t.game.Players[kComputer].GoCount, 1);
    }
}

}  // namespace
}  // namespace matgo
