// The event loop on virtual time. Nothing sleeps: a wait moves the clock from one due timer to the
// next, fires it, and finally to the end of the wait, so a whole hand of the game runs in
// microseconds. Time is kept in whole microseconds, so runs are exactly repeatable.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/event_loop.h"

namespace matgo {

class VirtualEventLoop final : public EventLoop {
  public:
    double now() const override { return static_cast<double>(nowMicros_) / 1e6; }
    void processEvents() override;
    void wait(double seconds) override;
    void waitWhileEnabled(const TimerControl& timer, double stepSeconds) override;
    void post(std::function<void()> task) override;

    void attachTimer(TimerControl& timer) override;
    void detachTimer(TimerControl& timer) override;
    void timerChanged(TimerControl& timer) override;

    // Runs timers and posted tasks, jumping from one due timer to the next, until done() holds.
    // False when nothing is left that could ever make it hold (no armed timer, nothing posted)
    // or when the given seconds of virtual time have passed first.
    bool runUntil(const std::function<bool()>& done, double maxSeconds = 1e9);

    std::uint64_t timersFired() const { return timersFired_; }

    // Called whenever the loop would let a real window repaint: at every processEvents, at the
    // start of every wait and before every step of runUntil. Tests look at the screen there.
    void observeRepaints(std::function<void()> observer) { repaintObserver_ = std::move(observer); }

  private:
    struct Schedule {
        TimerControl* timer;
        std::int64_t dueMicros;
    };

    static std::int64_t toMicros(double seconds);
    // Most passes find nothing posted: that test stays inline, the running out of line.
    void runPostedTasks() {
        if (!posted_.empty()) {
            runPosted();
        }
    }
    void runPosted();
    // The timer that falls due first, not later than the limit; ties go to the earlier attached.
    Schedule* nextDue(std::int64_t limitMicros);
    void fire(Schedule& schedule);
    // Fires the due timers from the first one found, each at most once.
    [[gnu::noinline]] void fireEachDueOnce(Schedule& first);
    void repaint() const;
    // Moves the clock over the steps of a stepped wait that nothing would happen in.
    void skipIdleSteps(std::int64_t stepMicros);
    Schedule* find(const TimerControl& timer);

    void rememberArmed(std::size_t index);
    void forgetArmed(std::size_t index);

    std::int64_t nowMicros_ = 0;
    // Every attached timer in the order of attaching, and the places of those that are armed,
    // in the same order: most timers of a window lie idle, and only the armed can fall due.
    std::vector<Schedule> timers_;
    std::vector<std::size_t> armed_;
    std::deque<std::function<void()>> posted_;
    std::uint64_t timersFired_ = 0;
    std::function<void()> repaintObserver_;
};

}  // namespace matgo
