// The game's event loop in the window: each timer control runs on a QTimer of its own, and a wait
// sleeps in a nested Qt event loop until its deadline, so the window paints and takes clicks
// while the game pauses, and a waiting game uses next to no processor time.
//
// Timers behave as on virtual time: a timer is never fired again while its own handler runs, even
// when that handler waits; a tick it missed meanwhile fires once, right after the handler
// returns. While the game is held (a request to the game service is in flight) no timer fires,
// no posted task runs and the user's input is swallowed; each timer that fell due meanwhile fires
// once after the hold ends.
//
// A run-up plays the game ahead on virtual time, as the headless loop does: waits jump from due
// timer to due timer (ties in the order the timers were attached), posted tasks run in order,
// nothing sleeps and no event of the window system is handled, so nothing is painted and no
// input arrives. Its clock starts at the loop's time and the loop's time goes on from where it
// ended, so waits and timers under way when it begins or ends keep their deadlines.
//
// Needs a QCoreApplication (a QApplication in the game) on the thread it is used from.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/event_loop.h"
#include "platform/qt/qt_input_filter.h"

class QEventLoop;
class QTimer;

namespace matgo {

class QtEventLoop final : public EventLoop {
  public:
    QtEventLoop();
    ~QtEventLoop() override;
    QtEventLoop(const QtEventLoop&) = delete;
    QtEventLoop& operator=(const QtEventLoop&) = delete;

    double now() const override;
    void processEvents() override;
    void wait(double seconds) override;
    void post(std::function<void()> task) override;

    void attachTimer(TimerControl& timer) override;
    void detachTimer(TimerControl& timer) override;
    void timerChanged(TimerControl& timer) override;

    // Holds game timers, posted tasks and user input until as many releases as holds were made.
    void hold();
    void release();
    bool isHeld() const { return holds_ > 0; }
    // How many waits are under way, one inside another: none between the game's steps.
    int waitDepth() const { return waitDepth_; }

    // Virtual time from now on. Waits under way go on on virtual time.
    void beginRunUp();
    // Real time again: each armed timer goes on for what remained of its interval, and waits
    // under way for what remains of theirs.
    void endRunUp();
    bool runningUp() const { return runningUp_; }
    // Drives the run-up under way from between the game's steps: runs posted tasks and jumps
    // from timer to timer until it ends (endRunUp() from inside a step, or another run-up began
    // in its place). Nothing left to run, or the seconds of virtual time spent, ends it.
    void runUp(double maxSeconds);

    // Holds the game for as long as it lives.
    class Hold {
      public:
        explicit Hold(QtEventLoop& loop) : loop_(loop) { loop_.hold(); }
        ~Hold() { loop_.release(); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

      private:
        QtEventLoop& loop_;
    };

  private:
    struct Entry {
        TimerControl* control = nullptr;
        std::unique_ptr<QTimer> timer;
        bool missed = false;    // fell due while it could not fire
        unsigned restarts = 0;  // countdowns started afresh by the game, or by a change of time
        std::int64_t dueMicros = 0;  // while running up
    };

    static std::int64_t toMicros(double seconds);
    // Until the deadline; false when a run-up began or ended before it.
    bool waitReal(double seconds);
    bool waitVirtual(std::int64_t deadlineMicros);
    // One virtual pass: posted tasks, then each timer due now once.
    void processVirtualEvents();
    // The timer due first, not later than the limit; ties go to the earlier attached.
    Entry* nextDue(std::int64_t limitMicros);
    void fireVirtual(Entry& entry);
    void fire(Entry& entry);

    Entry* find(const TimerControl& timer);
    void restart(Entry& entry);
    void onTimeout(Entry& entry);
    void fireMissedTickSoon(Entry& entry);
    void schedulePostedTasks();
    void runPostedTasks();

    // Declared first so that it outlives the timers that deliver to it.
    QObject context_;
    QElapsedTimer clock_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::deque<std::function<void()>> posted_;
    bool postedScheduled_ = false;
    int holds_ = 0;
    int waitDepth_ = 0;
    std::vector<QEventLoop*> realWaits_;
    bool runningUp_ = false;
    unsigned runUps_ = 0;
    std::int64_t virtualMicros_ = 0;
    // Virtual time run ahead of the real clock by the run-ups so far.
    double skippedSeconds_ = 0;
    QtInputFilter inputFilter_;
};

}  // namespace matgo
