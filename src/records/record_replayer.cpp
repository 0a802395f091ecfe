/*
 * Answers a hand's questions from a list of decisions and checks what the game then reports. ask
 * checks the next recorded decision against the question's side, kind and the rules at that point,
 * and returns it. decided compares the decision the game actually took with the same recorded
 * decision and advances only on a match. The first mismatch is stored as text. After that every
 * question goes unanswered and every report is ignored. Once all decisions are used, both calls
 * pass to `beyond` when it is given.
 */
#include "records/record_replayer.h"

#include <utility>

#include "records/hand_record.h"

namespace matgo {

namespace {

std::string questionText(const DecisionPoint& point) {
    // Wording for the question the game asked, used only in divergence messages.
    std::string text = point.player == kUser ? "the user's " : "the computer's ";
    switch (point.question) {
        case Question::Turn:
            return text + "card";
        case Question::Shake:
            return text + "shake of " + std::to_string(point.card);
        case Question::FloorChoice:
            return text + "choice of floor card for " + std::to_string(point.card);
        case Question::GoStop:
            return text + "Go or Stop";
        case Question::September:
            return text + "September animal";
    }
    return text;
}

}  // namespace

RecordReplayer::RecordReplayer(std::vector<Decision> decisions, TimeOuts timeOuts,
                               std::size_t exact, HandDecisions* beyond)
    : decisions_(std::move(decisions)), timeOuts_(timeOuts), exact_(exact), beyond_(beyond) {}

std::optional<Decision> RecordReplayer::ask(Game& game, const DecisionPoint& point) {
    if (diverged()) {
        return std::nullopt;
    }
    if (complete()) {
        return beyond_ != nullptr ? beyond_->ask(game, point) : std::nullopt;
    }
    const Decision& expected = decisions_[next_];
    const std::string where =
        "decision " + std::to_string(next_ + 1) + " (" + Decision_Text(expected) + "): ";
    // The recorded decision must come from the side being asked and be a kind that answers this
    // question.
    if (expected.player != point.player || !Question_Answers(point.question, expected.kind)) {
        diverge(where + "the game asks for " + questionText(point) + " instead");
        return std::nullopt;
    }
    if (!point.allows(expected)) {
        diverge(where + "not allowed at this point of the hand");
        return std::nullopt;
    }
    // A recorded time-out is replayed by giving no answer, so the question can run out as it did
    // in play.
    if (expected.timedOut && timeOuts_ == TimeOuts::AsPlayed) {
        return std::nullopt;
    }
    return expected;
}

void RecordReplayer::decided(const Game& game, const Decision& decision) {
    if (diverged()) {
        return;
    }
    if (complete()) {
        if (beyond_ != nullptr) {
            beyond_->decided(game, decision);
        } else {
            diverge("the record has no more decisions, but the game took another: " +
                    Decision_Text(decision));
        }
        return;
    }
    const Decision& expected = decisions_[next_];
    if (!matches(expected, decision)) {
        diverge("decision " + std::to_string(next_ + 1) + ": the record has " +
                Decision_Text(expected) + ", the game took " + Decision_Text(decision));
        return;
    }
    // The cursor moves only after the game reports a matching decision, so ask keeps offering the
    // same decision until then.
    ++next_;
}

bool RecordReplayer::matches(const Decision& expected, const Decision& told) const {
    // Past `exact`, only the choice is compared: any two card-playing kinds count as the same
    // kind, and the time-out and power fields are ignored. The default `exact` is the largest
    // size_t, so this branch is otherwise never taken.
    if (next_ >= exact_) {
        const bool sameKind = expected.kind == told.kind ||
                              (Decision_PlaysCard(expected.kind) && Decision_PlaysCard(told.kind));
        return sameKind && expected.player == told.player && expected.value == told.value;
    }
    // A time-out answered at once comes back without its time-out flag, so the recorded flag is
    // copied in before the whole decision is compared.
    if (timeOuts_ == TimeOuts::AtOnce) {
        Decision asPlayed = told;
        asPlayed.timedOut = expected.timedOut;
        return asPlayed == expected;
    }
    return told == expected;
}

void RecordReplayer::diverge(std::string difference) {
    // A non-empty difference is what marks the replay as diverged. Every caller passes a non-empty
    // message.
    difference_ = std::move(difference);
}

}  // namespace matgo
