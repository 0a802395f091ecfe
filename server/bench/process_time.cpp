/*
 * Adds up the processor time of a process and of its direct children. It scans every all-digit
 * entry under /proc, reads that entry's stat file, and keeps the entry when its own id or its
 * parent's id is the one asked for; grandchildren are not counted.
 */
#include "process_time.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace matgo::bench {

namespace {

struct StatFields {
    pid_t parent = 0;
    double seconds = 0;
};

// The fields of /proc/PID/stat after the command's closing parenthesis (which may itself hold
// blanks and parentheses): state, parent, ... utime (the 12th) and stime (the 13th).
bool readStat(const std::filesystem::path& file, StatFields& fields) {
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // The last ')' is used because the command name inside the parentheses may itself contain ')'.
    const std::size_t end = text.rfind(')');
    if (end == std::string::npos) {
        return false;
    }
    std::istringstream rest(text.substr(end + 1));
    std::string state;
    long long values[13] = {};
    rest >> state;
    for (long long& value : values) {
        rest >> value;
    }
    // A short or unreadable file fails extraction, for example when the process ended between the
    // listing and the read, and that entry is skipped.
    if (!rest) {
        return false;
    }
    // The stat times are counted in clock ticks; dividing by the ticks per second gives seconds.
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    fields.parent = static_cast<pid_t>(values[0]);
    fields.seconds = static_cast<double>(values[11] + values[12]) / ticks;
    return true;
}

}  // namespace

double ProcessTime_Seconds(pid_t pid) {
    double total = 0;
    std::error_code error;
    // If /proc cannot be listed, the error code is set, the loop sees no entries and the result is
    // 0.
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        StatFields fields;
        if (readStat(entry.path() / "stat", fields) &&
            (std::stol(name) == pid || fields.parent == pid)) {
            total += fields.seconds;
        }
    }
    return total;
}

}  // namespace matgo::bench
