// The event loop of the window on real time. Only lower bounds of times are asserted: a loaded
// machine may run late, but a timer must never run early.
#include <sys/resource.h>

#include <QWidget>
#include <QtTest>
#include <vector>

#include "platform/qt/qt_event_loop.h"
#include "platform/timer_control.h"

namespace matgo {
namespace {

void arm(TimerControl& timer, int interval) {
    timer.setInterval(interval);
    timer.setEnabled(true);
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

}  // namespace

class QtEventLoopTest : public QObject {
    Q_OBJECT

  private slots:
    void timerTicksAfterItsIntervalAndStopsWhileDisabled() {
        QtEventLoop loop;
        TimerControl timer(loop, "t");
        std::vector<double> ticks;
        timer.onTick = [&] {
            ticks.push_back(loop.now());
            timer.setEnabled(false);
        };
        double start = loop.now();
        arm(timer, 50);
        QTRY_COMPARE_WITH_TIMEOUT(ticks.size(), std::size_t{1}, 5000);
        QVERIFY(ticks[0] - start >= 0.049);
        loop.wait(0.2);
        QCOMPARE(ticks.size(), std::size_t{1});

        start = loop.now();
        timer.setEnabled(true);  // a fresh countdown
        QTRY_COMPARE_WITH_TIMEOUT(ticks.size(), std::size_t{2}, 5000);
        QVERIFY(ticks[1] - start >= 0.049);
    }

    void intervalChangeRestartsCountdownAndZeroIntervalNeverTicks() {
        QtEventLoop loop;
        TimerControl timer(loop, "t");
        std::vector<double> ticks;
        timer.onTick = [&] {
            ticks.push_back(loop.now());
            timer.setInterval(0);
        };
        const double start = loop.now();
        arm(timer, 200);
        loop.wait(0.1);
        timer.setInterval(300);  // due 300 ms from now, not at 200 ms
        QTRY_COMPARE_WITH_TIMEOUT(ticks.size(), std::size_t{1}, 5000);
        QVERIFY(ticks[0] - start >= 0.399);
        loop.wait(0.5);
        QCOMPARE(ticks.size(), std::size_t{1});
        QVERIFY(timer.Enabled());
    }

    void handlerThatWaitsIsNeverReenteredAndItsMissedTicksFireOnceAfter() {
        QtEventLoop loop;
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
        arm(turn, 50);
        arm(other, 50);

        QTRY_COMPARE_WITH_TIMEOUT(entries.size(), std::size_t{3}, 5000);
        QCOMPARE(deepest, 1);
        QVERIFY2(otherTicks >= 3, "other timers keep ticking while a handler waits");
        QVERIFY(entries[1] >= firstReturned);
        // One missed tick, then the regular beat again (give or take the dispatch's delay on a
        // busy machine): the ticks missed are not made up in a burst.
        QVERIFY2(entries[2] - entries[1] >= 0.025, "missed ticks collapse into one");
    }

    void handlerThatRestartsItselfKeepsItsNewSchedule() {
        QtEventLoop loop;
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
        arm(timer, 20);
        QTRY_COMPARE_WITH_TIMEOUT(entries.size(), std::size_t{2}, 5000);
        QVERIFY(entries[1] - restarted >= 0.095);
    }

    void waitDispatchesTimersAndPostedTasksAndReturnsAtItsDeadline() {
        QtEventLoop loop;
        TimerControl timer(loop, "t");
        int ticks = 0;
        bool posted = false;
        timer.onTick = [&] { ++ticks; };
        arm(timer, 40);
        loop.post([&] { posted = true; });
        const double start = loop.now();
        loop.wait(0.3);
        const double waited = loop.now() - start;
        QVERIFY(waited >= 0.3);
        QVERIFY2(waited < 3.0, "a wait returns at its deadline");
        QVERIFY(posted);
        QVERIFY(ticks >= 2);
    }

    void postedTasksRunInOrderOnLaterPasses() {
        QtEventLoop loop;
        std::vector<int> order;
        loop.post([&] {
            order.push_back(1);
            loop.post([&] { order.push_back(3); });
        });
        loop.post([&] { order.push_back(2); });
        loop.processEvents();
        QCOMPARE(order, (std::vector<int>{1, 2}));
        loop.processEvents();
        QCOMPARE(order, (std::vector<int>{1, 2, 3}));
    }

    void heldLoopTakesNoInputAndFiresMissedTicksOnceAfterwards() {
        QtEventLoop loop;
        TimerControl timer(loop, "t");
        int ticks = 0;
        bool posted = false;
        timer.onTick = [&] { ++ticks; };
        ClickCounter window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        loop.hold();
        arm(timer, 20);
        loop.post([&] { posted = true; });
        QTest::mouseClick(&window, Qt::LeftButton);
        loop.wait(0.2);  // about ten ticks fall due
        QCOMPARE(ticks, 0);
        QVERIFY(!posted);
        QCOMPARE(window.presses, 0);

        loop.release();
        loop.processEvents();
        QCOMPARE(ticks, 1);
        QVERIFY(posted);
        QTest::mouseClick(&window, Qt::LeftButton);
        QCOMPARE(window.presses, 1);
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= 2, 5000);  // and on it goes
    }

    void destroyedTimerIsForgotten() {
        QtEventLoop loop;
        int ticks = 0;
        {
            TimerControl timer(loop, "t");
            timer.onTick = [&] { ++ticks; };
            arm(timer, 10);
        }
        loop.wait(0.1);
        QCOMPARE(ticks, 0);
    }

    // A figure, not an assertion: the processor time of a two-second wait with a game timer armed.
    void waitUsesLittleProcessorTime() {
        QtEventLoop loop;
        TimerControl turn(loop, "turn");
        int ticks = 0;
        turn.onTick = [&] { ++ticks; };
        arm(turn, 1000);
        const double before = processorSeconds();
        const double start = loop.now();
        loop.wait(2.0);
        const double used = processorSeconds() - before;
        qInfo(
            "wait of %.3f s with a 1 s timer armed (%d ticks): %.1f ms of processor time (%.2f%%)",
            loop.now() - start, ticks, used * 1000, used / (loop.now() - start) * 100);
        QVERIFY(ticks >= 1);
    }
};

}  // namespace matgo

QTEST_MAIN(matgo::QtEventLoopTest)
#include "qt_event_loop_test.moc"
