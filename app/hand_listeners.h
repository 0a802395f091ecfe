// The listener of each hand in the window: the hand's recorder, of the level the options window
// set when the hand began. For "보통" it only records; for "고수" it is the expert, which answers
// the computer's questions too. The record of the hand being played is current()'s. Once the
// program is asked to end (closing()), an expert's search in flight ends at once.
#pragma once

#include <atomic>
#include <memory>

#include "engine/game.h"
#include "records/hand_recorder.h"

namespace matgo {

class QtEventLoop;

// The recorder of a hand at this level; `closing` is the program's flag, which outlives it.
std::unique_ptr<HandRecorder> makeHandListener(ComputerLevel level, QtEventLoop& loop,
                                               const std::atomic<bool>& closing);

class WindowHandListeners final : public HandListeners {
  public:
    explicit WindowHandListeners(QtEventLoop& loop) : loop_(loop) {}

    HandDecisions* handStarting(Game& game) override;

    // The recorder of the hand being played (or of the last one); none before the first hand.
    HandRecorder* current() const { return current_.get(); }
    // The program is asked to end.
    void closing() { closing_ = true; }

  private:
    QtEventLoop& loop_;
    std::atomic<bool> closing_{false};
    std::unique_ptr<HandRecorder> current_;
};

}  // namespace matgo
