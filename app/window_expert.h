// The expert level "고수" in the window. The computer's questions are answered by the expert's
// search, every decision of the hand is recorded as by any recorder.
//
// The game asks from one of its timers and needs the answer before it goes on, so the question
// is read from the game on its own thread and the search runs on a worker thread, while this
// thread waits for it in a nested event loop with the game held (as for a request to the game
// service): the window keeps painting and every other timer of the program keeps its pace, but
// no game timer, posted game task or user input reaches the game in the middle of its step. A
// search takes its budget (300 ms unless told), after the computer's own pause for the turn or
// the Go/Stop call. The program's closing flag ends a search in flight at once, between two
// rollouts; from then on the computer's rules answer.
#pragma once

#include <atomic>
#include <optional>

#include "expert/expert_search.h"
#include "records/hand_recorder.h"

namespace matgo {

class QtEventLoop;

// The window's limits: the default budget, on half of the processor's cores.
ExpertLimits WindowExpert_Limits();

class WindowExpert final : public HandRecorder {
  public:
    // `closing` is set when the program is asked to end; it outlives the expert.
    WindowExpert(QtEventLoop& loop, const std::atomic<bool>& closing,
                 const ExpertLimits& limits = WindowExpert_Limits());

    std::optional<Decision> ask(Game& game, const DecisionPoint& point) override;

    bool searching() const { return searching_; }

  private:
    ExpertAnswer searchOffThread(const ExpertQuestion& question);

    QtEventLoop& loop_;
    ExpertSearch search_;
    const std::atomic<bool>& closing_;
    bool searching_ = false;
};

}  // namespace matgo
