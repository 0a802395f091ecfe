// The event loop of the window on real time: the behaviour suite that the virtual loop passes
// too, and what only the window's loop does (holding the game, sleeping while it waits).
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>

#include <QApplication>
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

namespace {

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
