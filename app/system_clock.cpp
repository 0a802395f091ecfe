/*
 * Gives the game its clock: monotonic seconds from the event loop's now(), the local wall-clock
 * time through Qt, and 64-bit seeds from Qt's system random generator.
 */
#include "system_clock.h"

#include <QDateTime>
#include <QRandomGenerator>

#include "platform/event_loop.h"

namespace matgo {

double SystemClock::monotonicSeconds() const {
    return loop_.now();
}

TimeOfDay SystemClock::localTime() const {
    const QDateTime now = QDateTime::currentDateTime();
    return {now.date().year(), now.date().month(),  now.date().day(),
            now.time().hour(), now.time().minute(), now.time().second()};
}

std::uint64_t SystemClock::randomSeed() {
    return QRandomGenerator::system()->generate64();
}

}  // namespace matgo
