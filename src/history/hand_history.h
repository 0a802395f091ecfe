// The hands of the game window, kept and watched again. Every hand the user plays is heard by a
// hand recorder (the game's listener, made as the hand starts so that it plays at the level
// chosen then) and kept in the store once it ends, or as unfinished when the program closes
// during it. A kept hand, or one pasted as a line, is played again on the same board with a
// replay as the listener in the recorder's place.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/game.h"
#include "history/hand_replay.h"
#include "history/hand_store.h"
#include "records/hand_recorder.h"

namespace matgo {

class HandHistory final : public HandListeners {
  public:
    using ListenerMaker = std::function<std::unique_ptr<HandRecorder>()>;
    // A record that could not be kept, in a line for the log.
    using ProblemReport = std::function<void(const std::string&)>;

    HandHistory(Game& game, HandStore& store, ListenerMaker makeListener, ProblemReport report);
    ~HandHistory() override;
    HandHistory(const HandHistory&) = delete;
    HandHistory& operator=(const HandHistory&) = delete;

    // The game may have moved on: a hand that ended is kept; a replay that is over or that the
    // watcher leaves ends once `atRest` (no step of the game under way).
    void follow(bool atRest);
    // The program closes: the hand under way is kept as unfinished.
    void closing();
    // A hand starts: a watched hand keeps its replay; one the user plays gets a new recorder.
    HandDecisions* handStarting(Game& game) override;
    // The recorder of the hand being played, or of the last one.
    HandRecorder* recorder() const { return recorder_.get(); }

    // No hand runs or is being watched, no result shows: a replay may begin.
    bool mayWatch() const;
    // Begins watching the hand; false when none may begin now or the record cannot be dealt.
    bool watch(const HandRecord& record);
    HandReplay* replay() { return replay_.get(); }
    // The window's look that replays keep and put back when they deal their hand again.
    void setWindowLook(WindowLook* look) { look_ = look; }
    HandStore& store() { return store_; }

  private:
    void nextListener();
    void keep(const HandRecord& record);

    Game& game_;
    HandStore& store_;
    ListenerMaker makeListener_;
    ProblemReport report_;
    std::unique_ptr<HandRecorder> recorder_;
    std::unique_ptr<HandReplay> replay_;
    WindowLook* look_ = nullptr;
    bool reported_ = false;
};

}  // namespace matgo
