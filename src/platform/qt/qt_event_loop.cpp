#include "platform/qt/qt_event_loop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/timer_control.h"

namespace matgo {

namespace {

// Whole milliseconds, rounded up so that a wait never ends early.
int toMilliseconds(double seconds) {
    return static_cast<int>(std::min(std::ceil(seconds * 1000.0), static_cast<double>(INT_MAX)));
}

}  // namespace

QtEventLoop::QtEventLoop() {
    clock_.start();
}

QtEventLoop::~QtEventLoop() {
    inputFilter_.remove();
}

std::int64_t QtEventLoop::toMicros(double seconds) {
    if (!(seconds > 0)) {
        return 0;
    }
    return std::llround(std::min(seconds, 1e12) * 1e6);
}

double QtEventLoop::now() const {
    if (runningUp_) {
        return static_cast<double>(virtualMicros_) / 1e6;
    }
    return static_cast<double>(clock_.nsecsElapsed()) / 1e9 + skippedSeconds_;
}

void QtEventLoop::processEvents() {
    if (runningUp_) {
        processVirtualEvents();
        return;
    }
    // Posted tasks arrive as a queued call, so this one pass runs those posted so far and leaves
    // the ones they post to the next pass.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtEventLoop::wait(double seconds) {
    if (!(seconds > 0)) {
        processEvents();
        return;
    }
    const double deadline = now() + seconds;
    double left = seconds;
    ++waitDepth_;
    for (;;) {
        const bool reached = runningUp_ ? waitVirtual(toMicros(deadline)) : waitReal(left);
        left = deadline - now();
        if (reached || !(left > 0)) {
            break;
        }
    }
    --waitDepth_;
}

bool QtEventLoop::waitReal(double seconds) {
    QEventLoop nested;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, &nested, &QEventLoop::quit);
    deadline.start(toMilliseconds(seconds));
    realWaits_.push_back(&nested);
    nested.exec();
    realWaits_.pop_back();
    return !deadline.isActive();
}

bool QtEventLoop::waitVirtual(std::int64_t deadlineMicros) {
    runPostedTasks();
    while (runningUp_) {
        Entry* due = nextDue(deadlineMicros);
        if (due == nullptr) {
            virtualMicros_ = std::max(virtualMicros_, deadlineMicros);
            runPostedTasks();
            return true;
        }
        fireVirtual(*due);
        runPostedTasks();
    }
    return false;
}

void QtEventLoop::processVirtualEvents() {
    runPostedTasks();
    std::vector<const Entry*> fired;
    while (Entry* due = nextDue(virtualMicros_)) {
        if (!runningUp_ || std::find(fired.begin(), fired.end(), due) != fired.end()) {
            break;
        }
        fired.push_back(due);
        fireVirtual(*due);
    }
}

QtEventLoop::Entry* QtEventLoop::nextDue(std::int64_t limitMicros) {
    Entry* first = nullptr;
    for (const auto& entry : entries_) {
        const TimerControl& timer = *entry->control;
        if (!timer.isArmed() || timer.isTicking() || entry->dueMicros > limitMicros) {
            continue;
        }
        if (first == nullptr || entry->dueMicros < first->dueMicros) {
            first = entry.get();
        }
    }
    return first;
}

void QtEventLoop::fireVirtual(Entry& entry) {
    virtualMicros_ = std::max(virtualMicros_, entry.dueMicros);
    entry.dueMicros = virtualMicros_ + std::int64_t{entry.control->Interval()} * 1000;
    fire(entry);
}

void QtEventLoop::beginRunUp() {
    if (runningUp_) {
        return;
    }
    virtualMicros_ = toMicros(now());
    runningUp_ = true;
    ++runUps_;
    for (const auto& entry : entries_) {
        // A tick that is due already (missed, or waiting for its queued call) comes first.
        const bool counting = entry->timer->isActive() && !entry->missed;
        const int left = counting ? std::max(0, entry->timer->remainingTime()) : 0;
        entry->timer->stop();
        entry->missed = false;
        ++entry->restarts;
        entry->dueMicros = virtualMicros_ + std::int64_t{left} * 1000;
    }
    // Each wait under way leaves its sleep and goes on on virtual time once it is reached again.
    for (QEventLoop* wait : realWaits_) {
        wait->quit();
    }
}

void QtEventLoop::endRunUp() {
    if (!runningUp_) {
        return;
    }
    const double virtualNow = now();
    runningUp_ = false;
    skippedSeconds_ = virtualNow - static_cast<double>(clock_.nsecsElapsed()) / 1e9;
    for (const auto& entry : entries_) {
        entry->missed = false;
        ++entry->restarts;
        if (!entry->control->isArmed()) {
            continue;
        }
        // The first tick comes after what was left of the countdown, the next ones at the
        // timer's interval again (onTimeout sets it back).
        const std::int64_t left = std::max<std::int64_t>(0, entry->dueMicros - virtualMicros_);
        entry->timer->start(static_cast<int>(std::min<std::int64_t>((left + 999) / 1000, INT_MAX)));
    }
    schedulePostedTasks();
}

void QtEventLoop::runUp(double maxSeconds) {
    const unsigned run = runUps_;
    const std::int64_t limit = virtualMicros_ + toMicros(maxSeconds);
    while (runningUp_ && runUps_ == run) {
        if (!posted_.empty() && !isHeld()) {
            runPostedTasks();
            continue;
        }
        Entry* due = nextDue(limit);
        if (due == nullptr) {
            endRunUp();
            return;
        }
        fireVirtual(*due);
    }
}

void QtEventLoop::post(std::function<void()> task) {
    posted_.push_back(std::move(task));
    schedulePostedTasks();
}

void QtEventLoop::schedulePostedTasks() {
    if (postedScheduled_ || posted_.empty() || isHeld()) {
        return;
    }
    postedScheduled_ = true;
    QMetaObject::invokeMethod(
        &context_,
        [this] {
            postedScheduled_ = false;
            runPostedTasks();
        },
        Qt::QueuedConnection);
}

void QtEventLoop::runPostedTasks() {
    if (isHeld()) {
        return;
    }
    // Tasks posted while these run wait for a later pass.
    for (std::size_t pending = posted_.size(); pending > 0 && !posted_.empty() && !isHeld();
         --pending) {
        auto task = std::move(posted_.front());
        posted_.pop_front();
        task();
    }
    schedulePostedTasks();
}

QtEventLoop::Entry* QtEventLoop::find(const TimerControl& timer) {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const auto& entry) { return entry->control == &timer; });
    return it == entries_.end() ? nullptr : it->get();
}

void QtEventLoop::attachTimer(TimerControl& timer) {
    auto entry = std::make_unique<Entry>();
    entry->control = &timer;
    entry->timer = std::make_unique<QTimer>();
    entry->timer->setTimerType(Qt::PreciseTimer);
    Entry* raw = entry.get();
    QObject::connect(raw->timer.get(), &QTimer::timeout, &context_,
                     [this, raw] { onTimeout(*raw); });
    entries_.push_back(std::move(entry));
    restart(*raw);
}

void QtEventLoop::detachTimer(TimerControl& timer) {
    std::erase_if(entries_, [&](const auto& entry) { return entry->control == &timer; });
}

void QtEventLoop::timerChanged(TimerControl& timer) {
    if (Entry* entry = find(timer)) {
        restart(*entry);
    }
}

void QtEventLoop::restart(Entry& entry) {
    entry.missed = false;
    ++entry.restarts;
    if (runningUp_) {
        entry.dueMicros = virtualMicros_ + std::int64_t{entry.control->Interval()} * 1000;
    } else if (entry.control->isArmed()) {
        entry.timer->start(entry.control->Interval());
    } else {
        entry.timer->stop();
    }
}

void QtEventLoop::onTimeout(Entry& entry) {
    TimerControl& control = *entry.control;
    if (runningUp_ || !control.isArmed()) {
        return;
    }
    // The first tick after a run-up came after what was left of the countdown.
    if (entry.timer->interval() != control.Interval()) {
        entry.timer->start(control.Interval());
    }
    if (isHeld() || control.isTicking()) {
        entry.missed = true;
        return;
    }
    fire(entry);
}

void QtEventLoop::fire(Entry& entry) {
    entry.missed = false;
    const unsigned restarts = entry.restarts;
    entry.control->fire();
    if (runningUp_) {
        // As on virtual time: a tick that fell due while the handler waited fires once, right
        // away; a restart made by the handler stands as it is.
        entry.missed = false;
        if (entry.restarts == restarts && entry.dueMicros < virtualMicros_) {
            entry.dueMicros = virtualMicros_;
        }
    } else if (entry.missed && !isHeld()) {
        // A tick that fell due while the handler ran (it waited, or restarted itself and then
        // waited) fires once now that it has returned.
        fireMissedTickSoon(entry);
    }
}

void QtEventLoop::fireMissedTickSoon(Entry& entry) {
    entry.missed = false;
    // Silent until the missed tick fires; its countdown then starts afresh, as after any tick.
    entry.timer->stop();
    Entry* raw = &entry;
    const unsigned restarts = entry.restarts;
    // A restart before it runs drops it, as the restart drops any tick that was due.
    QMetaObject::invokeMethod(
        entry.timer.get(),
        [this, raw, restarts] {
            if (raw->restarts == restarts && raw->control->isArmed()) {
                raw->timer->start(raw->control->Interval());
                onTimeout(*raw);
            }
        },
        Qt::QueuedConnection);
}

void QtEventLoop::hold() {
    if (holds_++ == 0) {
        inputFilter_.install();
    }
}

void QtEventLoop::release() {
    if (holds_ == 0 || --holds_ > 0) {
        return;
    }
    inputFilter_.remove();
    for (const auto& entry : entries_) {
        if (entry->missed && !entry->control->isTicking()) {
            fireMissedTickSoon(*entry);
        }
    }
    schedulePostedTasks();
}

}  // namespace matgo
