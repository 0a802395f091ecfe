#include "hand_listeners.h"

#include "window_expert.h"

namespace matgo {

std::unique_ptr<HandRecorder> makeHandListener(ComputerLevel level, QtEventLoop& loop) {
    if (level == ComputerLevel::Expert) {
        return std::make_unique<WindowExpert>(loop);
    }
    return std::make_unique<HandRecorder>(ComputerLevel::Normal);
}

HandDecisions* WindowHandListeners::handStarting(Game& game) {
    current_ = makeHandListener(game.Level, loop_);
    // makeHandListener made the expert for this level.
    expert_ =
        game.Level == ComputerLevel::Expert ? static_cast<WindowExpert*>(current_.get()) : nullptr;
    return current_.get();
}

void WindowHandListeners::closing() {
    if (expert_ != nullptr) {
        expert_->cancel();
    }
}

}  // namespace matgo
