// A timer control of a window: an interval in milliseconds, an enabled switch, a tag text and a
// tick handler. Enabling a disabled timer or changing its interval restarts its countdown; an
// interval of 0 or less never ticks. A timer is never fired again while its own handler runs,
// even when that handler waits and the timer falls due meanwhile.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace matgo {

class EventLoop;

class TimerControl {
  public:
    TimerControl(EventLoop& loop, std::string name);
    ~TimerControl();
    TimerControl(const TimerControl&) = delete;
    TimerControl& operator=(const TimerControl&) = delete;

    const std::string& name() const { return name_; }

    int Interval() const { return interval_; }
    void setInterval(int milliseconds);
    bool Enabled() const { return enabled_; }
    // Inline because the game switches its timers off many times a turn, mostly when they
    // already are: only a real change goes out to the loop.
    void setEnabled(bool enabled) {
        if (enabled != enabled_) {
            switchEnabled(enabled);
        }
    }
    // True while the tick handler runs.
    bool isTicking() const { return ticking_; }
    // Whether the loop should count this timer down at all.
    bool isArmed() const { return enabled_ && interval_ > 0; }

    // Called by the event loop when the timer is due; does nothing while the handler runs.
    void fire();

    std::string Tag;
    std::function<void()> onTick;
    // Where the event loop keeps this timer among its own, so that it finds it at once; only
    // the loop reads or writes it.
    std::size_t loopPlace = 0;

  private:
    void switchEnabled(bool enabled);

    EventLoop& loop_;
    std::string name_;
    int interval_ = 0;
    bool enabled_ = false;
    bool ticking_ = false;
};

}  // namespace matgo
