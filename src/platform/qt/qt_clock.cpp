/*
 * Answers the game's time and randomness questions from Qt: loop time, local date and time, and
 * system random seeds.
 */
#include "platform/qt/qt_clock.h"

#include <QDateTime>
#include <QRandomGenerator>

#include "platform/qt/qt_event_loop.h"

namespace matgo {

double QtClock::monotonicSeconds() const {
    // During a run-up this is the loop's virtual time.
    return loop_.now();
}

TimeOfDay QtClock::localTime() const {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}

std::uint64_t QtClock::randomSeed() {
    return QRandomGenerator::system()->generate64();
}

}  // namespace matgo
