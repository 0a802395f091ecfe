// The clock of the running program: monotonic seconds, the local time, and seeds from the system's
// random source.
#pragma once

#include "platform/clock.h"

namespace matgo {

class EventLoop;

class SystemClock final : public Clock {
  public:
    explicit SystemClock(const EventLoop& loop) : loop_(loop) {}
    double monotonicSeconds() const override;
    TimeOfDay localTime() const override;
    std::uint64_t randomSeed() override;

  private:
    const EventLoop& loop_;
};

}  // namespace matgo
