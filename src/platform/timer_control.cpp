/*
 * Reports each change of a timer's interval or enabled switch to its event loop, which holds it
 * from construction to destruction.
 */
#include "platform/timer_control.h"

#include "platform/event_loop.h"

namespace matgo {

TimerControl::TimerControl(EventLoop& loop, std::string name)
    : loop_(loop), name_(std::move(name)) {
    loop_.attachTimer(*this);
}

TimerControl::~TimerControl() {
    loop_.detachTimer(*this);
}

void TimerControl::setInterval(int milliseconds) {
    if (milliseconds == interval_) {
        return;
    }
    interval_ = milliseconds;
    loop_.timerChanged(*this);
}

void TimerControl::switchEnabled(bool enabled) {
    enabled_ = enabled;
    loop_.timerChanged(*this);
}

void EventLoop::waitWhileEnabled(const TimerControl& timer, double stepSeconds) {
    while (timer.Enabled()) {
        wait(stepSeconds);
    }
}

void TimerControl::fire() {
    // ticking_ blocks a second call while the handler runs, even when it waits inside the loop.
    if (ticking_ || !onTick) {
        return;
    }
    ticking_ = true;
    onTick();
    ticking_ = false;
}

}  // namespace matgo
