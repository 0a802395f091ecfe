// The listener of each hand in the window: the hand's recorder, of the level the options window
// set when the hand began. For "보통" it only records; for "고수" it is the expert, which answers
// the computer's questions too. The record of the hand being played is current()'s.
#pragma once

#include <memory>

#include "engine/game.h"
#include "records/hand_recorder.h"

namespace matgo {

class QtEventLoop;
class WindowExpert;

std::unique_ptr<HandRecorder> makeHandListener(ComputerLevel level, QtEventLoop& loop);

class WindowHandListeners final : public HandListeners {
  public:
    explicit WindowHandListeners(QtEventLoop& loop) : loop_(loop) {}

    HandDecisions* handStarting(Game& game) override;

    // The recorder of the hand being played (or of the last one); none before the first hand.
    HandRecorder* current() const { return current_.get(); }
    // The program closes: the expert's search in flight, if any, ends at once.
    void closing();

  private:
    QtEventLoop& loop_;
    std::unique_ptr<HandRecorder> current_;
    WindowExpert* expert_ = nullptr;
};

}  // namespace matgo
