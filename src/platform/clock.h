// Time and chance as the game sees them: a monotonic clock for pauses, the local time of day for
// dates shown to the user, and the seed of the game's own random generator.
#pragma once

#include <cstdint>

namespace matgo {

struct TimeOfDay {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual double monotonicSeconds() const = 0;
    virtual TimeOfDay localTime() const = 0;
    virtual std::uint64_t randomSeed() = 0;
};

}  // namespace matgo
