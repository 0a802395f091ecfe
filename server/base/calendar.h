// The service's time: Unix seconds from a clock that tests can set, and the calendar month and
// day (in the service's local time zone, TZ) that statistics, contests and top-ups are kept by.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace matgo {

using ServiceClock = std::function<std::int64_t()>;

std::int64_t Calendar_SystemNow();

// "YYYY-MM" and "YYYY-MM-DD".
std::string Calendar_Month(std::int64_t unixSeconds);
std::string Calendar_Day(std::int64_t unixSeconds);

}  // namespace matgo
