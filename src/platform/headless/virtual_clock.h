// The clock of a headless run: monotonic time is the virtual event loop's, the time of day runs
// from a fixed start with it, and each request for a random seed gets the next value of a
// sequence that the run's seed fixes, so a run is repeatable while every shuffle differs.
#pragma once

#include "platform/clock.h"
#include "platform/headless/virtual_event_loop.h"

namespace matgo {

class VirtualClock final : public Clock {
  public:
    VirtualClock(const VirtualEventLoop& loop, std::uint64_t seed,
                 TimeOfDay start = {2026, 1, 1, 12, 0, 0})
        : loop_(loop), seed_(seed), start_(start) {}

    double monotonicSeconds() const override { return loop_.now(); }
    TimeOfDay localTime() const override;
    std::uint64_t randomSeed() override;

  private:
    const VirtualEventLoop& loop_;
    std::uint64_t seed_;
    TimeOfDay start_;
};

}  // namespace matgo
