#include "platform/headless/virtual_event_loop.h"

#include <algorithm>
#include <limits>

#include "platform/timer_control.h"

namespace matgo {

std::int64_t VirtualEventLoop::toMicros(double seconds) {
    if (!(seconds > 0)) {
        return 0;
    }
    // Rounds half away from zero, as std::llround does, without the library call a wait would
    // pay for: below 2^63 the whole part converts exactly and the fraction left is exact.
    const double micros = std::min(seconds, 1e12) * 1e6;
    const auto whole = static_cast<std::int64_t>(micros);
    return whole + (micros - static_cast<double>(whole) >= 0.5 ? 1 : 0);
}

namespace {

std::int64_t intervalMicros(const TimerControl& timer) {
    return static_cast<std::int64_t>(timer.Interval()) * 1000;
}

}  // namespace

void VirtualEventLoop::runPosted() {
    // Tasks posted while these run wait for the next pass.
    for (std::size_t pending = posted_.size(); pending > 0 && !posted_.empty(); --pending) {
        auto task = std::move(posted_.front());
        posted_.pop_front();
        task();
    }
}

VirtualEventLoop::Schedule* VirtualEventLoop::nextDue(std::int64_t limitMicros) {
    Schedule* best = nullptr;
    for (const std::size_t index : armed_) {
        Schedule& schedule = timers_[index];
        if (schedule.dueMicros > limitMicros || schedule.timer->isTicking()) {
            continue;
        }
        if (best == nullptr || schedule.dueMicros < best->dueMicros) {
            best = &schedule;
        }
    }
    return best;
}

VirtualEventLoop::Schedule* VirtualEventLoop::find(const TimerControl& timer) {
    const std::size_t place = timer.loopPlace;
    return place < timers_.size() && timers_[place].timer == &timer ? &timers_[place] : nullptr;
}

void VirtualEventLoop::fire(Schedule& schedule) {
    TimerControl* timer = schedule.timer;
    nowMicros_ = std::max(nowMicros_, schedule.dueMicros);
    const std::int64_t next = schedule.dueMicros + intervalMicros(*timer);
    schedule.dueMicros = next;
    ++timersFired_;
    timer->fire();
    // The handler may have waited past its next tick: a missed tick fires once, right away, as
    // a pending tick message would. A restart made by the handler stands as it is.
    Schedule* after = find(*timer);
    if (after != nullptr && after->dueMicros == next && next < nowMicros_) {
        after->dueMicros = nowMicros_;
    }
}

void VirtualEventLoop::repaint() const {
    if (repaintObserver_) {
        repaintObserver_();
    }
}

void VirtualEventLoop::processEvents() {
    repaint();
    runPostedTasks();
    if (Schedule* due = nextDue(nowMicros_)) {
        fireEachDueOnce(*due);
    }
}

void VirtualEventLoop::fireEachDueOnce(Schedule& first) {
    std::vector<TimerControl*> fired;
    for (Schedule* due = &first; due != nullptr; due = nextDue(nowMicros_)) {
        if (std::find(fired.begin(), fired.end(), due->timer) != fired.end()) {
            break;
        }
        fired.push_back(due->timer);
        fire(*due);
    }
}

void VirtualEventLoop::wait(double seconds) {
    const std::int64_t deadline = nowMicros_ + toMicros(seconds);
    repaint();
    runPostedTasks();
    while (Schedule* due = nextDue(deadline)) {
        fire(*due);
        runPostedTasks();
    }
    nowMicros_ = std::max(nowMicros_, deadline);
    runPostedTasks();
}

void VirtualEventLoop::waitWhileEnabled(const TimerControl& timer, double stepSeconds) {
    const std::int64_t step = toMicros(stepSeconds);
    while (timer.Enabled()) {
        skipIdleSteps(step);
        wait(stepSeconds);
    }
}

void VirtualEventLoop::skipIdleSteps(std::int64_t stepMicros) {
    // A step with nothing posted, no timer due before its end and nobody watching the repaints
    // only moves the clock by its length; the steps before the one the next timer falls due in
    // are all such steps.
    if (stepMicros <= 0 || repaintObserver_ || !posted_.empty()) {
        return;
    }
    const Schedule* next = nextDue(std::numeric_limits<std::int64_t>::max());
    if (next != nullptr && next->dueMicros > nowMicros_) {
        nowMicros_ += (next->dueMicros - nowMicros_ - 1) / stepMicros * stepMicros;
    }
}

void VirtualEventLoop::post(std::function<void()> task) {
    posted_.push_back(std::move(task));
}

bool VirtualEventLoop::runUntil(const std::function<bool()>& done, double maxSeconds) {
    const std::int64_t limit = nowMicros_ + toMicros(maxSeconds);
    for (repaint(); !done(); repaint()) {
        if (!posted_.empty()) {
            runPostedTasks();
            continue;
        }
        Schedule* due = nextDue(limit);
        if (due == nullptr) {
            return false;
        }
        fire(*due);
    }
    return true;
}

void VirtualEventLoop::rememberArmed(std::size_t index) {
    // Mostly no other timer is armed, or only ones made before: the place is then at the end.
    if (armed_.empty() || armed_.back() < index) {
        armed_.push_back(index);
        return;
    }
    const auto at = std::lower_bound(armed_.begin(), armed_.end(), index);
    if (at == armed_.end() || *at != index) {
        armed_.insert(at, index);
    }
}

void VirtualEventLoop::forgetArmed(std::size_t index) {
    if (!armed_.empty() && armed_.back() == index) {
        armed_.pop_back();
        return;
    }
    std::erase(armed_, index);
}

void VirtualEventLoop::attachTimer(TimerControl& timer) {
    timer.loopPlace = timers_.size();
    timers_.push_back({&timer, nowMicros_ + intervalMicros(timer)});
    if (timer.isArmed()) {
        rememberArmed(timers_.size() - 1);
    }
}

void VirtualEventLoop::detachTimer(TimerControl& timer) {
    std::erase_if(timers_, [&](const Schedule& s) { return s.timer == &timer; });
    armed_.clear();
    for (std::size_t index = 0; index < timers_.size(); ++index) {
        timers_[index].timer->loopPlace = index;
        if (timers_[index].timer->isArmed()) {
            armed_.push_back(index);
        }
    }
}

void VirtualEventLoop::timerChanged(TimerControl& timer) {
    Schedule* schedule = find(timer);
    if (schedule == nullptr) {
        return;
    }
    schedule->dueMicros = nowMicros_ + intervalMicros(timer);
    const auto index = static_cast<std::size_t>(schedule - timers_.data());
    if (timer.isArmed()) {
        rememberArmed(index);
    } else {
        forgetArmed(index);
    }
}

}  // namespace matgo
