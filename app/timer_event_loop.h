// The game's event loop on Qt's, until the platform's own Qt event loop is wired in: a QTimer for
// each timer control, waits that sleep in a nested Qt event loop until their deadline, and tasks
// posted to later passes.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <map>
#include <memory>

#include "platform/event_loop.h"

namespace matgo {

class TimerEventLoop final : public EventLoop {
  public:
    TimerEventLoop();
    double now() const override;
    void processEvents() override;
    void wait(double seconds) override;
    void post(std::function<void()> task) override;
    void attachTimer(TimerControl& timer) override;
    void detachTimer(TimerControl& timer) override;
    void timerChanged(TimerControl& timer) override;

  private:
    QElapsedTimer clock_;
    std::map<TimerControl*, std::unique_ptr<QTimer>> timers_;
};

}  // namespace matgo
