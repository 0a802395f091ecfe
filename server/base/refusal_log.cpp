/*
 * Writes refusal lines through the settings' log, at most kLinesPerMinute per 60-second window of
 * the settings' clock; every line shares the one empty key.
 */
#include "base/refusal_log.h"

namespace matgo {

namespace {

constexpr std::int64_t kLinesPerMinute = 30;

}  // namespace

RefusalLog::RefusalLog(const ServiceSettings& settings)
    : settings_(settings), lines_(kLinesPerMinute, 60) {}

void RefusalLog::write(const std::string& line) {
    if (!settings_.log || !lines_.admit("", settings_.clock())) {
        return;
    }
    // The refused count is taken only after a line is admitted, so the note on dropped lines comes
    // just before the next line that gets through.
    if (const std::int64_t unlogged = lines_.takeRefused(); unlogged > 0) {
        settings_.log(std::to_string(unlogged) + " refused requests were not logged (too many)");
    }
    settings_.log(line);
}

}  // namespace matgo
