// The event loop the whole game runs on. The game is single-threaded and event-driven: timer
// controls tick, and a wait keeps dispatching events and due timers until its time is up, so ticks
// and clicks can arrive in the middle of a sequence. Two backends implement it: virtual time for
// the simulator and the tests, the Qt event loop for the game window.
#pragma once

#include <functional>

namespace matgo {

class TimerControl;

class EventLoop {
  public:
    virtual ~EventLoop() = default;

    // Seconds on a monotonic clock.
    virtual double now() const = 0;
    // One pass: runs the tasks posted so far and the timers that are due now.
    virtual void processEvents() = 0;
    // Returns once the given seconds have passed, dispatching events and due timers meanwhile.
    virtual void wait(double seconds) = 0;
    // Waits in steps of the given seconds, as that many waits would, until the timer is found
    // turned off after a step.
    virtual void waitWhileEnabled(const TimerControl& timer, double stepSeconds);
    // Runs the task on a later pass of the loop, in posting order.
    virtual void post(std::function<void()> task) = 0;

    // Bookkeeping of timer controls; only TimerControl calls these.
    virtual void attachTimer(TimerControl& timer) = 0;
    virtual void detachTimer(TimerControl& timer) = 0;
    // The timer was enabled, disabled or given a new interval: its countdown starts afresh.
    virtual void timerChanged(TimerControl& timer) = 0;
};

}  // namespace matgo
