#include "hand_listeners.h"

#include "window_expert.h"

namespace matgo {

std::unique_ptr<HandRecorder> makeHandListener(ComputerLevel level, QtEventLoop& loop,
                                               const std::atomic<bool>& closing) {
    if (level == ComputerLevel::Expert) {
        return std::make_unique<WindowExpert>(loop, closing);
    }
    return std::make_unique<HandRecorder>(ComputerLevel::Normal);
}

HandDecisions* WindowHandListeners::handStarting(Game& game) {
    current_ = makeHandListener(game.Level, loop_, closing_);
    return current_.get();
}

}  // namespace matgo
