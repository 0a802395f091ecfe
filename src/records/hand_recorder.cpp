/*
 * Builds the record of one hand in stages: handDealt clears it and stores the set-up, decided
 * appends each decision in the order it is told, and sofar and finish return copies that add the
 * game's current mission, finish also adding the outcome and the local time. A later handDealt
 * discards everything recorded before it.
 */
#include "records/hand_recorder.h"

#include <algorithm>
#include <chrono>

#include "records/hand_outcome.h"

namespace matgo {

void HandRecorder::handDealt(const Game& game, std::string_view dealOrder) {
    record_ = HandRecord{};
    record_.dealOrder = std::string(dealOrder);
    record_.computerFirst = game.GameInfo.FirstPlayerName != game.Account.Name;
    // A contest entry of "T" stores the unlimited marker. Any other count is clamped below that
    // marker, so a real count can never read as unlimited, and a negative count becomes 0.
    record_.missionsLeft =
        game.Account.ContestEntered == "T"
            ? kUnlimitedMissions
            : std::clamp<std::int16_t>(game.Account.MissionsLeft, 0, kUnlimitedMissions - 1);
    // An amount that Money_Whole cannot turn into a whole number is stored as 0.
    record_.stake = Money_Whole(game.StakePerPoint).value_or(0);
    record_.userBalance = Money_Whole(game.Players[kUser].Money).value_or(0);
    record_.level = level_;
}

void HandRecorder::decided(const Game&, const Decision& decision) {
    record_.decisions.push_back(decision);
}

HandRecord HandRecorder::sofar(const Game& game) const {
    HandRecord record = record_;
    record.mission = game.GameInfo.CurrentMission;
    return record;
}

HandRecord HandRecorder::finish(const Game& game) const {
    HandRecord record = sofar(game);
    // The outcome is measured against the balance that was taken when the hand was dealt.
    record.outcome = Outcome_Read(game, record.userBalance);
    record.time = Time_Seconds(game.platform.clock.localTime());
    return record;
}

std::int64_t Time_Seconds(const TimeOfDay& time) {
    using namespace std::chrono;
    // Counts whole days from the calendar date and then adds the clock time with no zone shift.
    // For example, 1970-01-02 01:00:00 gives 86400 + 3600 = 90000.
    const sys_days day = year{time.year} / month{static_cast<unsigned>(time.month)} /
                         std::chrono::day{static_cast<unsigned>(time.day)};
    return (day.time_since_epoch() + hours{time.hour} + minutes{time.minute} + seconds{time.second})
        .count();
}

}  // namespace matgo
