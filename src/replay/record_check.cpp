/*
 * Replays a record on the headless table and returns the first mismatch in words, or an empty
 * string. The checks run in a fixed order: a divergent decision, the unfinished-record case, a
 * hand that never ended, recorded decisions left unused, and last the outcome read from the table.
 */
#include "replay/record_check.h"

#include "records/hand_outcome.h"
#include "records/record_replayer.h"

namespace matgo {

std::string Record_Check(HeadlessTable& table, const HandRecord& record) {
    // A hand cut off by the program closing is checked as far as it went.
    const bool unfinished = record.outcome.winner == HandWinner::Unfinished;
    HandDecisions afterCutOff;
    RecordReplayer replayer(record.decisions, RecordReplayer::TimeOuts::AsPlayed,
                            record.decisions.size(), unfinished ? &afterCutOff : nullptr);
    // Stopping at a divergence leaves the table at the first difference. An unfinished record
    // stops once its decisions are used up, so ended is false there and is never checked for it.
    const bool ended = table.play(record, replayer, [&] {
        return replayer.diverged() || (unfinished && replayer.complete());
    });
    if (replayer.diverged()) {
        return replayer.difference();
    }
    if (unfinished) {
        return replayer.complete() ? std::string() : "the hand ended before the record did";
    }
    if (!ended) {
        return "the hand did not end";
    }
    if (!replayer.complete()) {
        return "the hand ended after " + std::to_string(replayer.played()) +
               " decisions; the record has " + std::to_string(record.decisions.size());
    }
    const HandOutcome outcome = Outcome_Read(table.game(), record.userBalance);
    if (outcome != record.outcome) {
        return "the outcome differs: recorded " + Outcome_Text(record.outcome) + "; replayed " +
               Outcome_Text(outcome);
    }
    return {};
}

}  // namespace matgo
