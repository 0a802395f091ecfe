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

double QtEventLoop::now() const {
    return static_cast<double>(clock_.nsecsElapsed()) / 1e9;
}

void QtEventLoop::processEvents() {
    // Posted tasks arrive as a queued call, so this one pass runs those posted so far and leaves
    // the ones they post to the next pass.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtEventLoop::wait(double seconds) {
    if (!(seconds > 0)) {
        processEvents();
        return;
    }
    QEventLoop nested;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, &nested, &QEventLoop::quit);
    deadline.start(toMilliseconds(seconds));
    ++waitDepth_;
    nested.exec();
    --waitDepth_;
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
    if (entry.control->isArmed()) {
        entry.timer->start(entry.control->Interval());
    } else {
        entry.timer->stop();
    }
}

void QtEventLoop::onTimeout(Entry& entry) {
    TimerControl& control = *entry.control;
    if (!control.isArmed()) {
        return;
    }
    if (isHeld() || control.isTicking()) {
        entry.missed = true;
        return;
    }
    entry.missed = false;
    control.fire();
    // A tick that fell due while the handler ran (it waited, or restarted itself and then waited)
    // fires once now that it has returned.
    if (entry.missed && !isHeld()) {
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
