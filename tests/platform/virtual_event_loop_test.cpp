#include "platform/headless/virtual_event_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/timer_control.h"
#include "support/event_loop_behaviour.h"

namespace matgo {

namespace test {

struct VirtualLoop {
    using Loop = VirtualEventLoop;
    // Virtual time is exact: a timer runs when it is due, never later.
    static constexpr double kLateSeconds = 0;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Virtual, EventLoopBehaviour, VirtualLoop);

}  // namespace test

namespace {

using test::Arm;

struct Recorder {
    VirtualEventLoop& loop;
    std::vector<std::string> events;
    void note(const std::string& what) {
        events.push_back(what + "@" + std::to_string(static_cast<int>(loop.now() * 1000)));
    }
};

TEST(VirtualEventLoop, FiresDueTimersInTimeOrderAndTiesInAttachOrder) {
    VirtualEventLoop loop;
    Recorder log{loop, {}};
    TimerControl slow(loop, "slow"), fast(loop, "fast"), same(loop, "same");
    slow.onTick = [&] { log.note("slow"); };
    fast.onTick = [&] { log.note("fast"); };
    same.onTick = [&] { log.note("same"); };
    Arm(slow, 300);
    Arm(fast, 100);
    Arm(same, 300);

    loop.wait(0.65);

    EXPECT_EQ(log.events, (std::vector<std::string>{"fast@100", "fast@200", "slow@300", "fast@300",
                                                    "same@300", "fast@400", "fast@500", "slow@600",
                                                    "fast@600", "same@600"}));
    EXPECT_DOUBLE_EQ(loop.now(), 0.65);
}

// A wait lasts its length rounded to the whole microsecond, halves away from zero; nothing
// below half a microsecond moves the clock.
TEST(VirtualEventLoop, RoundsAWaitToTheNearestMicrosecond) {
    struct Case {
        double seconds;
        std::int64_t micros;
    };
    for (const Case c : {Case{0.1f, 100000}, Case{1.5e-6, 2}, Case{2.5e-6, 3}, Case{1.4999e-6, 1},
                         Case{4e-7, 0}, Case{-1.0, 0}, Case{1234.5678905, 1234567891}}) {
        VirtualEventLoop loop;
        loop.wait(c.seconds);
        EXPECT_EQ(std::llround(loop.now() * 1e6), c.micros) << c.seconds;
    }
}

// Timers that leave the loop, or are switched off and on again, keep the others' order.
TEST(VirtualEventLoop, DetachedAndRearmedTimersKeepTheTieOrder) {
    VirtualEventLoop loop;
    Recorder log{loop, {}};
    auto first = std::make_unique<TimerControl>(loop, "first");
    TimerControl second(loop, "second"), third(loop, "third");
    second.onTick = [&] { log.note("second"); };
    third.onTick = [&] { log.note("third"); };
    Arm(*first, 100);
    Arm(third, 100);
    Arm(second, 100);
    first.reset();
    loop.wait(0.1);
    third.setEnabled(false);
    loop.wait(0.1);
    third.setEnabled(true);
    second.setInterval(50);
    second.setInterval(100);
    loop.wait(0.1);

    EXPECT_EQ(log.events, (std::vector<std::string>{"second@100", "third@100", "second@200",
                                                    "second@300", "third@300"}));
}

TEST(VirtualEventLoop, RunUntilJumpsFromTimerToTimerAndGivesUpWhenNothingCanHappen) {
    VirtualEventLoop loop;
    TimerControl timer(loop, "t");
    int ticks = 0;
    timer.onTick = [&] { ++ticks; };
    Arm(timer, 1000);
    EXPECT_TRUE(loop.runUntil([&] { return ticks == 12; }));
    EXPECT_DOUBLE_EQ(loop.now(), 12.0);
    EXPECT_FALSE(loop.runUntil([&] { return ticks == 100; }, 5.0));
    timer.setEnabled(false);
    EXPECT_FALSE(loop.runUntil([] { return false; }));
}

// What the loop runs while a handler waits in steps for another timer to turn itself off, with
// ticks of other timers, posted tasks and a wait inside a handler in between; the stepped wait
// is the loop's own or the plain one of waits in a row.
std::vector<std::string> steppedWaitRun(double step, bool plain) {
    VirtualEventLoop loop;
    std::vector<std::string> events;
    const auto note = [&](const std::string& what) {
        events.push_back(what + "@" + std::to_string(std::llround(loop.now() * 1e6)));
    };
    TimerControl starter(loop, "starter"), mix(loop, "mix"), other(loop, "other");
    int mixTicks = 0, otherTicks = 0;
    bool done = false;
    mix.onTick = [&] {
        note("mix");
        if (++mixTicks == 7) {
            mix.setEnabled(false);
        }
    };
    other.onTick = [&] {
        note("other");
        if (++otherTicks % 3 == 0) {
            loop.post([&] { note("posted"); });
        }
        if (otherTicks == 5) {
            loop.wait(0.012);
        }
    };
    // The starter stays due while it waits: its own handler must not run again meanwhile.
    starter.onTick = [&] {
        if (done) {
            return;
        }
        note("starter");
        Arm(mix, 200);
        if (plain) {
            loop.EventLoop::waitWhileEnabled(mix, step);
        } else {
            loop.waitWhileEnabled(mix, step);
        }
        note("done");
        done = true;
    };
    Arm(other, 70);
    Arm(starter, 130);

    EXPECT_TRUE(loop.runUntil([&] { return done; }));
    loop.wait(0.5);
    return events;
}

TEST(VirtualEventLoop, SteppedWaitRunsAsTheWaitsInARowWould) {
    for (const double step : {0.05, 0.03, 0.0499, 0.2, 1.0}) {
        SCOPED_TRACE(step);
        const std::vector<std::string> events = steppedWaitRun(step, false);
        EXPECT_EQ(events, steppedWaitRun(step, true));
        EXPECT_EQ(std::count(events.begin(), events.end(), "starter@130000"), 1);
    }
}

}  // namespace
}  // namespace matgo
