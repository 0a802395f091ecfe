#include "platform/headless/virtual_event_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/timer_control.h"

namespace matgo {
namespace {

struct Recorder {
    VirtualEventLoop& loop;
    std::vector<std::string> events;
    void note(const std::string& what) {
        events.push_back(what + "@" + std::to_string(static_cast<int>(loop.now() * 1000)));
    }
};

void arm(TimerControl& timer, int interval) {
    timer.setInterval(interval);
    timer.setEnabled(true);
}

TEST(VirtualEventLoop, FiresDueTimersInTimeOrderAndTiesInAttachOrder) {
    VirtualEventLoop loop;
    Recorder log{loop, {}};
    TimerControl slow(loop, "slow"), fast(loop, "fast"), same(loop, "same");
    slow.onTick = [&] { log.note("slow"); };
    fast.onTick = [&] { log.note("fast"); };
    same.onTick = [&] { log.note("same"); };
    arm(slow, 300);
    arm(fast, 100);
    arm(same, 300);

    loop.wait(0.65);

    EXPECT_EQ(log.events, (std::vector<std::string>{"fast@100", "fast@200", "slow@300", "fast@300",
                                                    "same@300", "fast@400", "fast@500", "slow@600",
                                                    "fast@600", "same@600"}));
    EXPECT_DOUBLE_EQ(loop.now(), 0.65);
}

TEST(VirtualEventLoop, WaitInsideHandlerKeepsOtherTimersRunningButNeverReentersItself) {
    VirtualEventLoop loop;
    Recorder log{loop, {}};
    TimerControl turn(loop, "turn"), tick(loop, "tick");
    int depth = 0;
    int deepest = 0;
    turn.onTick = [&] {
        ++depth;
        deepest = std::max(deepest, depth);
        log.note("turn+");
        if (log.events.size() == 1) {
            loop.wait(2.5);  // the turn timer falls due twice meanwhile
        }
        log.note("turn-");
        --depth;
    };
    tick.onTick = [&] { log.note("tick"); };
    arm(turn, 1000);
    arm(tick, 1000);

    loop.wait(3.6);

    EXPECT_EQ(deepest, 1);
    // The missed turn ticks collapse into one tick right after the handler returns.
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"turn+@1000", "tick@1000", "tick@2000", "tick@3000",
                                        "turn-@3500", "turn+@3500", "turn-@3500"}));
    EXPECT_GE(loop.now(), 3.6);
}

TEST(VirtualEventLoop, NestedWaitsReturnAtTheirOwnDeadlines) {
    VirtualEventLoop loop;
    TimerControl timer(loop, "t");
    std::vector<double> returns;
    timer.onTick = [&] {
        timer.setEnabled(false);
        loop.wait(0.2);
        returns.push_back(loop.now());
    };
    arm(timer, 100);
    loop.wait(1.0);
    returns.push_back(loop.now());
    EXPECT_EQ(returns, (std::vector<double>{0.3, 1.0}));
}

TEST(VirtualEventLoop, TimerThatDisablesItselfTicksOnceAndRestartsFreshWhenEnabledAgain) {
    VirtualEventLoop loop;
    Recorder log{loop, {}};
    TimerControl once(loop, "once");
    once.onTick = [&] {
        log.note("once");
        once.setEnabled(false);
    };
    arm(once, 500);
    loop.wait(2.0);
    once.setEnabled(true);  // countdown starts at 2.0
    loop.wait(2.0);
    EXPECT_EQ(log.events, (std::vector<std::string>{"once@500", "once@2500"}));
}

TEST(VirtualEventLoop, IntervalChangeRestartsCountdownAndZeroIntervalNeverTicks) {
    VirtualEventLoop loop;
    Recorder log{loop, {}};
    TimerControl timer(loop, "t");
    timer.onTick = [&] { log.note("t"); };
    arm(timer, 1000);
    loop.wait(0.9);
    timer.setInterval(300);  // due at 1.2, not at 1.0
    loop.wait(0.35);
    timer.setInterval(0);
    loop.wait(5);
    EXPECT_EQ(log.events, (std::vector<std::string>{"t@1200"}));
}

TEST(VirtualEventLoop, HandlerThatRestartsItselfKeepsItsNewSchedule) {
    VirtualEventLoop loop;
    Recorder log{loop, {}};
    TimerControl timer(loop, "t");
    timer.onTick = [&] {
        log.note("t");
        loop.wait(1.0);
        timer.setInterval(timer.Interval() == 100 ? 400 : 100);
    };
    arm(timer, 100);
    loop.wait(3.0);
    EXPECT_EQ(log.events, (std::vector<std::string>{"t@100", "t@1500", "t@2600"}));
}

TEST(VirtualEventLoop, RunUntilJumpsFromTimerToTimerAndGivesUpWhenNothingCanHappen) {
    VirtualEventLoop loop;
    TimerControl timer(loop, "t");
    int ticks = 0;
    timer.onTick = [&] { ++ticks; };
    arm(timer, 1000);
    EXPECT_TRUE(loop.runUntil([&] { return ticks == 12; }));
    EXPECT_DOUBLE_EQ(loop.now(), 12.0);
    EXPECT_FALSE(loop.runUntil([&] { return ticks == 100; }, 5.0));
    timer.setEnabled(false);
    EXPECT_FALSE(loop.runUntil([] { return false; }));
}

TEST(VirtualEventLoop, PostedTasksRunInOrderOnTheNextPass) {
    VirtualEventLoop loop;
    std::vector<int> order;
    loop.post([&] {
        order.push_back(1);
        loop.post([&] { order.push_back(3); });
    });
    loop.post([&] { order.push_back(2); });
    loop.processEvents();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    loop.processEvents();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(VirtualEventLoop, ProcessEventsFiresOnlyWhatIsDueNow) {
    VirtualEventLoop loop;
    TimerControl timer(loop, "t");
    int ticks = 0;
    timer.onTick = [&] { ++ticks; };
    arm(timer, 100);
    loop.processEvents();
    EXPECT_EQ(ticks, 0);
    loop.wait(0.1);
    EXPECT_EQ(ticks, 1);
    loop.processEvents();
    EXPECT_EQ(ticks, 1);
}

TEST(VirtualEventLoop, DestroyedTimerIsForgotten) {
    VirtualEventLoop loop;
    int ticks = 0;
    {
        TimerControl timer(loop, "t");
        timer.onTick = [&] { ++ticks; };
        arm(timer, 100);
    }
    loop.wait(1.0);
    EXPECT_EQ(ticks, 0);
}

}  // namespace
}  // namespace matgo
