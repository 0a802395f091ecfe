// The clock of the game window: the event loop's monotonic seconds (so pauses and the clock agree),
// the local time of day, and random seeds drawn from the operating system's entropy source, so
// that no two runs deal alike.
#pragma once

#include "platform/clock.h"

namespace matgo {

class QtEventLoop;

class QtClock final : public Clock {
  public:
    explicit QtClock(const QtEventLoop& loop) : loop_(loop) {}

    double monotonicSeconds() const override;
    TimeOfDay localTime() const override;
    std::uint64_t randomSeed() override;

  private:
    const QtEventLoop& loop_;
};

}  // namespace matgo
