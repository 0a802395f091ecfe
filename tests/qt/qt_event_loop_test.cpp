// The event loop of the window on real time: the behaviour suite that the virtual loop passes
// too, in real time and in a run-up, and what only the window's loop does (holding the game,
// sleeping while it waits, running up on virtual time and going back to real time).
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <utility>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

#include "platform/qt/qt_event_loop.h"
#include "platform/timer_control.h"
#include "support/event_loop_behaviour.h"

namespace matgo::test {

struct QtLoop {
    using Loop = QtEventLoop;
    // A loaded machine may run a timer late by any amount.
    static constexpr double kLateSeconds = 1e9;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Qt, EventLoopBehaviour, QtLoop);

// The window's loop running up for the whole test: virtual time, exact as the headless loop's.
class RunningUpLoop final : public EventLoop {
  public:
    RunningUpLoop() { loop_.beginRunUp(); }

    double now() const override { return loop_.now(); }
    void processEvents() override { loop_.processEvents(); }
    void wait(double seconds) override { loop_.wait(seconds); }
    void post(std::function<void()> task) override { loop_.post(std::move(task)); }
    void attachTimer(TimerControl& timer) override { loop_.attachTimer(timer); }
    void detachTimer(TimerControl& timer) override { loop_.detachTimer(timer); }
    void timerChanged(TimerControl& timer) override { loop_.timerChanged(timer); }

  private:
    QtEventLoop loop_;
};

struct QtRunUp {
    using Loop = RunningUpLoop;
    static constexpr double kLateSeconds = 0;
};

INSTANTIATE_TYPED_TEST_SUITE_P(QtRunUp, EventLoopBehaviour, QtRunUp);

namespace {

double realSeconds(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

class ClickCounter : public QWidget {
  public:
    int presses = 0;

  protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

TEST(QtEventLoop, HeldLoopTakesNoInputAndFiresMissedTicksOnceAfterwards) {
    QtEventLoop loop;
    TimerControl timer(loop, "t");
    int ticks = 0;
    bool posted = false;
    timer.onTick = [&] { ++ticks; };
    ClickCounter window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    loop.hold();
    Arm(timer, 20);
    loop.post([&] { posted = true; });
    QTest::mouseClick(&window, Qt::LeftButton);
    loop.wait(0.2);  // about ten ticks fall due
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(posted);
    EXPECT_EQ(window.presses, 0);

    loop.release();
    loop.processEvents();
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(posted);
    QTest::mouseClick(&window, Qt::LeftButton);
    EXPECT_EQ(window.presses, 1);
    EXPECT_TRUE(WaitFor(loop, [&] { return ticks >= 2; }));  // and on it goes
}

// An hour of the game's time passes at once; the run-up ends from inside a tick, and the wait
// it began in goes on on real time for what is left of it.
TEST(QtEventLoop, RunUpJumpsFromTimerToTimerUntilItIsEnded) {
    QtEventLoop loop;
    TimerControl minute(loop, "minute"), beat(loop, "beat");
    std::vector<double> minutes;
    double waitReturned = 0;
    minute.onTick = [&] {
        minutes.push_back(loop.now());
        if (minutes.size() == 60) {
            beat.onTick = [&] {
                beat.setEnabled(false);
                loop.endRunUp();
            };
            Arm(beat, 100);
            loop.wait(0.4);
            waitReturned = loop.now();
            minute.setEnabled(false);
        }
    };
    loop.beginRunUp();
    const double start = loop.now();
    Arm(minute, 60000);
    loop.runUp(7200);
    EXPECT_FALSE(loop.runningUp());
    ASSERT_EQ(minutes.size(), 60u);
    EXPECT_NEAR(minutes[0], start + 60, 1e-6);
    EXPECT_NEAR(minutes[59], start + 3600, 1e-6);
    EXPECT_GE(waitReturned, minutes[59] + 0.4 - kClockRounding);
    EXPECT_LT(waitReturned, minutes[59] + 60) << "the clock goes on from the run-up's time";

    // Nothing left to run ends a run-up.
    loop.beginRunUp();
    loop.runUp(7200);
    EXPECT_FALSE(loop.runningUp());
}

// A real wait under way when a run-up begins ends at its deadline on virtual time; afterwards a
// timer ticks first after what was left of its countdown, then at its interval again.
TEST(QtEventLoop, AfterARunUpTimersGoOnForWhatWasLeftOfTheirCountdown) {
    QtEventLoop loop;
    TimerControl starter(loop, "starter"), timer(loop, "t");
    starter.onTick = [&] {
        starter.setEnabled(false);
        loop.beginRunUp();
    };
    std::vector<double> ticks;
    timer.onTick = [&] { ticks.push_back(loop.now()); };
    Arm(starter, 20);
    const double start = loop.now();
    loop.wait(3600.3);
    ASSERT_TRUE(loop.runningUp());
    EXPECT_NEAR(loop.now(), start + 3600.3, 1e-6);

    Arm(timer, 500);
    loop.wait(0.3);
    loop.endRunUp();
    QElapsedTimer real;
    real.start();
    const double ended = loop.now();
    ASSERT_TRUE(WaitFor(loop, [&] { return ticks.size() == 2; }));
    timer.setEnabled(false);
    EXPECT_GE(ticks[0], ended + 0.2 - kClockRounding);
    EXPECT_GE(ticks[1] - ticks[0], 0.5 - kClockRounding);
    EXPECT_GE(realSeconds(real), 0.7 - kClockRounding);
}

// A figure, not an assertion: the processor time of a two-second wait with a game timer armed.
TEST(QtEventLoop, WaitUsesLittleProcessorTime) {
    QtEventLoop loop;
    TimerControl turn(loop, "turn");
    int ticks = 0;
    turn.onTick = [&] { ++ticks; };
    Arm(turn, 1000);
    const double before = processorSeconds();
    const double start = loop.now();
    loop.wait(2.0);
    const double used = processorSeconds() - before;
    std::printf(
        "wait of %.3f s with a 1 s timer armed (%d ticks): %.1f ms of processor time (%.2f%%)\n",
        loop.now() - start, ticks, used * 1000, used / (loop.now() - start) * 100);
    EXPECT_GE(ticks, 1);
}

}  // namespace
}  // namespace matgo::test

// GoogleTest's main, with the application the window's loop needs (qt_test_object.h: an entry of
// the Qt tests' program).
int matgoQtTest_qt_event_loop(int argc, char** argv) {
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
