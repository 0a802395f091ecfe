/*
 * Keeps each played hand through the store, and moves the game's listener between hand recorders
 * and a replay. The constructor installs a first recorder and registers itself for hand starts.
 * follow, called as the game moves on, keeps a finished hand and installs a fresh recorder, or
 * ends a replay that is over or left. closing keeps an unfinished hand, and watch installs a
 * replay.
 */
#include "history/hand_history.h"

#include <utility>

namespace matgo {

HandHistory::HandHistory(Game& game, HandStore& store, ListenerMaker makeListener,
                         ProblemReport report)
    : game_(game),
      store_(store),
      makeListener_(std::move(makeListener)),
      report_(std::move(report)) {
    nextListener();
    game_.handListeners = this;
}

HandHistory::~HandHistory() {
    // Another object may have taken these slots since, so only pointers to our own objects are
    // cleared.
    if (game_.handListeners == this) {
        game_.handListeners = nullptr;
    }
    if (game_.decisions == recorder_.get() || game_.decisions == replay_.get()) {
        game_.decisions = nullptr;
    }
}

void HandHistory::nextListener() {
    recorder_ = makeListener_();
    game_.decisions = recorder_.get();
}

void HandHistory::keep(const HandRecord& record) {
    // Only the first failure is reported: reported_ is never cleared, so later failures stay
    // silent even after a successful keep.
    if (store_.keep(record) || reported_) {
        return;
    }
    // One line is enough: the next hands most likely fail for the same reason.
    reported_ = true;
    report_("hands are not kept: " + store_.problem());
}

void HandHistory::follow(bool atRest) {
    if (replay_) {
        // A replay the watcher stepped back in is not ended, even when over, because restart deals
        // it again.
        if (atRest && (replay_->leaving() || (replay_->over() && !replay_->steppingBack()))) {
            replay_->end();
            replay_.reset();
            nextListener();
        }
        return;
    }
    if (recorder_->dealt() && game_.GameInfo.HandState == "F") {
        keep(recorder_->finish(game_));
        nextListener();
    }
}

void HandHistory::closing() {
    if (!replay_ && recorder_->dealt() && game_.GameInfo.HandState != "F") {
        keep(recorder_->finish(game_));
    }
}

HandDecisions* HandHistory::handStarting(Game& /*game*/) {
    if (replay_) {
        return replay_.get();
    }
    recorder_ = makeListener_();
    return recorder_.get();
}

bool HandHistory::mayWatch() const {
    const GameInfoRecord& info = game_.GameInfo;
    return !replay_ && game_.window.Loaded && !game_.window.ClosingDown && info.HandState == "F" &&
           !game_.StartInProgress && !game_.window.picResult.Visible &&
           !(recorder_->dealt() && info.HandState != "F");
}

bool HandHistory::watch(const HandRecord& record) {
    if (!mayWatch()) {
        return false;
    }
    replay_ = std::make_unique<HandReplay>(game_, record, look_);
    if (!replay_->begin()) {
        replay_.reset();
        return false;
    }
    return true;
}

}  // namespace matgo
