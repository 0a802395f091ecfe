/*
 * Derives the time of day and seeds from the virtual loop: the time of day adds the loop's whole
 * elapsed seconds to the fixed start, and each seed is the next value of a Random seeded with the
 * previous one.
 */
#include "platform/headless/virtual_clock.h"

#include <chrono>

#include "engine/random.h"

namespace matgo {

std::uint64_t VirtualClock::randomSeed() {
    Random sequence(seed_);
    seed_ = sequence.next();
    return seed_;
}

TimeOfDay VirtualClock::localTime() const {
    using namespace std::chrono;
    const sys_days startDay = year{start_.year} / month{static_cast<unsigned>(start_.month)} /
                              day{static_cast<unsigned>(start_.day)};
    const auto startTime =
        startDay + hours{start_.hour} + minutes{start_.minute} + seconds{start_.second};
    // The cast drops fractions of a second, so 59.9 virtual seconds after 12:00:00 reads as
    // 12:00:59.
    const auto at = startTime + seconds{static_cast<long long>(loop_.now())};
    const sys_days today = floor<days>(at);
    const year_month_day date{today};
    const hh_mm_ss time{at - today};
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count())};
}

}  // namespace matgo
