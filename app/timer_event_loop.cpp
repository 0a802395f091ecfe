/*
 * Runs the game's loop on Qt: elapsed seconds from a started timer, waits as nested event loops,
 * tasks queued on the application object, and one QTimer per attached game timer, started or
 * stopped to follow whether that timer is armed.
 */
#include "timer_event_loop.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "platform/timer_control.h"

namespace matgo {

TimerEventLoop::TimerEventLoop() {
    clock_.start();
}

double TimerEventLoop::now() const {
    return static_cast<double>(clock_.nsecsElapsed()) / 1e9;
}

void TimerEventLoop::processEvents() {
    QCoreApplication::processEvents();
}

void TimerEventLoop::wait(double seconds) {
    // Seconds round to the nearest millisecond and negatives clamp to zero; for example, 0.0126 s
    // gives 13 ms.
    const int milliseconds = qMax(0, static_cast<int>(seconds * 1000.0 + 0.5));
    QEventLoop pause;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &pause, &QEventLoop::quit);
    pause.exec();
}

void TimerEventLoop::post(std::function<void()> task) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(task), Qt::QueuedConnection);
}

void TimerEventLoop::attachTimer(TimerControl& timer) {
    auto qtTimer = std::make_unique<QTimer>();
    QObject::connect(qtTimer.get(), &QTimer::timeout, [&timer] { timer.fire(); });
    timers_[&timer] = std::move(qtTimer);
    // The new QTimer starts at once if the game timer is already armed.
    timerChanged(timer);
}

void TimerEventLoop::detachTimer(TimerControl& timer) {
    timers_.erase(&timer);
}

void TimerEventLoop::timerChanged(TimerControl& timer) {
    const auto found = timers_.find(&timer);
    if (found == timers_.end()) {
        return;
    }
    QTimer& qtTimer = *found->second;
    if (timer.isArmed()) {
        qtTimer.start(timer.Interval());
    } else {
        qtTimer.stop();
    }
}

}  // namespace matgo
