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
// Needs a QCoreApplication (a QApplication in the game) on the thread it is used from.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/event_loop.h"
#include "platform/qt/qt_input_filter.h"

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
        unsigned restarts = 0;  // countdowns started afresh by the game
    };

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
    QtInputFilter inputFilter_;
};

}  // namespace matgo
