/*
 * Reads the system clock in whole Unix seconds and formats a time as its month or day in the local
 * time zone that localtime_r applies.
 */
#include "base/calendar.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace matgo {

namespace {

std::tm localTime(std::int64_t unixSeconds) {
    const auto seconds = static_cast<std::time_t>(unixSeconds);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    return parts;
}

}  // namespace

std::int64_t Calendar_SystemNow() {
    // duration_cast truncates to whole seconds.
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string Calendar_Month(std::int64_t unixSeconds) {
    const std::tm parts = localTime(unixSeconds);
    char text[40];
    // tm_year counts from 1900 and tm_mon from 0, so 0 seconds in UTC gives "1970-01".
    std::snprintf(text, sizeof text, "%04d-%02d", parts.tm_year + 1900, parts.tm_mon + 1);
    return text;
}

std::string Calendar_Day(std::int64_t unixSeconds) {
    const std::tm parts = localTime(unixSeconds);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday);
    return text;
}

}  // namespace matgo
