/*
 * Picks the recorder for a hand by computer level.
 */
#include "hand_listeners.h"

#include "window_expert.h"

namespace matgo {

std::unique_ptr<HandRecorder> makeHandListener(ComputerLevel level, QtEventLoop& loop,
                                               const std::atomic<bool>& closing) {
    if (level == ComputerLevel::Expert) {
        return std::make_unique<WindowExpert>(loop, closing);
    }
    // Any level other than Expert records as Normal, not at its own level.
    return std::make_unique<HandRecorder>(ComputerLevel::Normal);
}

}  // namespace matgo
