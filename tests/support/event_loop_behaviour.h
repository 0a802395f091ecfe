// One behaviour suite for both event loops the game runs on, so that the two cannot drift apart:
// timers, waits inside handlers and posted tasks behave alike on virtual time and in the window.
// A test program instantiates it with a driver that names its loop and how late a timer may run:
// nothing on virtual time, where every time is exact; any amount on real time, where a loaded
// machine may run late. No loop ever runs a timer early.
//
//   struct VirtualLoop {
//       using Loop = VirtualEventLoop;
//       static constexpr double kLateSeconds = 0;
//   };
//   INSTANTIATE_TYPED_TEST_SUITE_P(Virtual, EventLoopBehaviour, VirtualLoop);
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/event_loop.h"
#include "platform/timer_control.h"

namespace matgo::test {

// A real clock's rounding may let a timer fire up to a millisecond before its time.
inline constexpr double kClockRounding = 0.001;

inline void Arm(TimerControl& timer, int interval) {
    timer.setInterval(interval);
    timer.setEnabled(true);
}

// Waits in short steps until done() holds; false when it still does not after the seconds.
inline bool WaitFor(EventLoop& loop, const std::function<bool()>& done, double seconds = 5.0) {
    const double deadline = loop.now() + seconds;
    while (!done()) {
        if (loop.now() >= deadline) {
            return false;
        }
        loop.wait(0.005);
    }
    return true;
}

template <typename Driver>
class EventLoopBehaviour : public ::testing::Test {
  protected:
    // The time is the due time, or later by no more than the loop allows.
    static void ExpectDueAt(double time, double due) {
        EXPECT_GE(time, due - kClockRounding);
        EXPECT_LE(time, due + Driver::kLateSeconds + 1e-9);
    }

    typename Driver::Loop eventLoop;
};

TYPED_TEST_SUITE_P(EventLoopBehaviour);

TYPED_TEST_P(EventLoopBehaviour, TimerTicksAfterItsIntervalAndRestartsFreshWhenEnabledAgain) {
    EventLoop& loop = this->eventLoop;
    TimerControl timer(loop, "t");
    std::vector<double> ticks;
    timer.onTick = [&] {
        ticks.push_back(loop.now());
        timer.setEnabled(false);
    };
    double start = loop.now();
    Arm(timer, 50);
    ASSERT_TRUE(WaitFor(loop, [&] { return ticks.size() == 1; }));
    this->ExpectDueAt(ticks[0], start + 0.05);
    loop.wait(0.2);
    EXPECT_EQ(ticks.size(), 1u);

    start = loop.now();
    timer.setEnabled(true);  // a fresh countdown
    ASSERT_TRUE(WaitFor(loop, [&] { return ticks.size() == 2; }));
    this->ExpectDueAt(ticks[1], start + 0.05);
}

TYPED_TEST_P(EventLoopBehaviour, IntervalChangeRestartsCountdownAndZeroIntervalNeverTicks) {
    EventLoop& loop = this->eventLoop;
    TimerControl timer(loop, "t");
    std::vector<double> ticks;
    timer.onTick = [&] {
        ticks.push_back(loop.now());
        timer.setInterval(0);
    };
    Arm(timer, 200);
    loop.wait(0.1);
    const double changed = loop.now();
    timer.setInterval(300);  // due 300 ms from now, not at 200 ms
    ASSERT_TRUE(WaitFor(loop, [&] { return ticks.size() == 1; }));
    this->ExpectDueAt(ticks[0], changed + 0.3);
    loop.wait(0.5);
    EXPECT_EQ(ticks.size(), 1u);
    EXPECT_TRUE(timer.Enabled());
}

TYPED_TEST_P(EventLoopBehaviour, HandlerThatWaitsIsNeverReenteredAndItsMissedTicksFireOnceAfter) {
    EventLoop& loop = this->eventLoop;
    TimerControl turn(loop, "turn"), other(loop, "other");
    int depth = 0, deepest = 0, otherTicks = 0;
    std::vector<double> entries;
    double firstReturned = 0;
    turn.onTick = [&] {
        deepest = std::max(deepest, ++depth);
        entries.push_back(loop.now());
        if (entries.size() == 1) {
            loop.wait(0.4);  // the turn timer falls due about eight times meanwhile
            firstReturned = loop.now();
        } else if (entries.size() == 3) {
            turn.setEnabled(false);
        }
        --depth;
    };
    other.onTick = [&] { ++otherTicks; };
    Arm(turn, 50);
    Arm(other, 50);

    ASSERT_TRUE(WaitFor(loop, [&] { return entries.size() == 3; }));
    EXPECT_EQ(deepest, 1);
    EXPECT_GE(otherTicks, 3) << "other timers keep ticking while a handler waits";
    this->ExpectDueAt(entries[1], firstReturned);
    // One missed tick, then the regular beat again (give or take the dispatch's delay on a busy
    // machine): the ticks missed are not made up in a burst.
    EXPECT_GE(entries[2] - entries[1], 0.025) << "missed ticks collapse into one";
}

TYPED_TEST_P(EventLoopBehaviour, HandlerThatRestartsItselfKeepsItsNewSchedule) {
    EventLoop& loop = this->eventLoop;
    TimerControl timer(loop, "t");
    std::vector<double> entries;
    double restarted = 0;
    timer.onTick = [&] {
        entries.push_back(loop.now());
        if (entries.size() == 1) {
            loop.wait(0.2);
            timer.setInterval(100);  // the ticks missed while waiting are dropped
            restarted = loop.now();
        } else {
            timer.setEnabled(false);
        }
    };
    Arm(timer, 20);
    ASSERT_TRUE(WaitFor(loop, [&] { return entries.size() == 2; }));
    this->ExpectDueAt(entries[1], restarted + 0.1);
}

TYPED_TEST_P(EventLoopBehaviour, NestedWaitsReturnAtTheirOwnDeadlines) {
    EventLoop& loop = this->eventLoop;
    TimerControl timer(loop, "t");
    const double start = loop.now();
    double innerStart = 0, innerReturned = 0;
    timer.onTick = [&] {
        timer.setEnabled(false);
        innerStart = loop.now();
        loop.wait(0.2);
        innerReturned = loop.now();
    };
    Arm(timer, 100);
    loop.wait(1.0);
    this->ExpectDueAt(innerStart, start + 0.1);
    this->ExpectDueAt(innerReturned, innerStart + 0.2);
    this->ExpectDueAt(loop.now(), start + 1.0);
}

TYPED_TEST_P(EventLoopBehaviour, WaitDispatchesTimersAndPostedTasksAndReturnsAtItsDeadline) {
    EventLoop& loop = this->eventLoop;
    TimerControl timer(loop, "t");
    int ticks = 0;
    bool posted = false;
    timer.onTick = [&] { ++ticks; };
    Arm(timer, 40);
    loop.post([&] { posted = true; });
    const double start = loop.now();
    loop.wait(0.3);
    this->ExpectDueAt(loop.now(), start + 0.3);
    EXPECT_LT(loop.now() - start, 3.0) << "a wait returns at its deadline";
    EXPECT_TRUE(posted);
    EXPECT_GE(ticks, 2);
}

TYPED_TEST_P(EventLoopBehaviour, ProcessEventsFiresOnlyWhatIsDueNow) {
    EventLoop& loop = this->eventLoop;
    TimerControl timer(loop, "t");
    int ticks = 0;
    timer.onTick = [&] { ++ticks; };
    Arm(timer, 100);
    loop.processEvents();
    EXPECT_EQ(ticks, 0);
    ASSERT_TRUE(WaitFor(loop, [&] { return ticks == 1; }));
    loop.processEvents();
    EXPECT_EQ(ticks, 1);
}

TYPED_TEST_P(EventLoopBehaviour, PostedTasksRunInOrderOnLaterPasses) {
    EventLoop& loop = this->eventLoop;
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

TYPED_TEST_P(EventLoopBehaviour, DestroyedTimerIsForgotten) {
    EventLoop& loop = this->eventLoop;
    int ticks = 0;
    {
        TimerControl timer(loop, "t");
        timer.onTick = [&] { ++ticks; };
        Arm(timer, 10);
    }
    loop.wait(0.1);
    EXPECT_EQ(ticks, 0);
}

REGISTER_TYPED_TEST_SUITE_P(EventLoopBehaviour,
                            TimerTicksAfterItsIntervalAndRestartsFreshWhenEnabledAgain,
                            IntervalChangeRestartsCountdownAndZeroIntervalNeverTicks,
                            HandlerThatWaitsIsNeverReenteredAndItsMissedTicksFireOnceAfter,
                            HandlerThatRestartsItselfKeepsItsNewSchedule,
                            NestedWaitsReturnAtTheirOwnDeadlines,
                            WaitDispatchesTimersAndPostedTasksAndReturnsAtItsDeadline,
                            ProcessEventsFiresOnlyWhatIsDueNow, PostedTasksRunInOrderOnLaterPasses,
                            DestroyedTimerIsForgotten);

}  // namespace matgo::test
