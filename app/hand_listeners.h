// The listener of each hand in the window, made as the hand starts (HandHistory asks for it): the
// hand's recorder, of the level the options window set by then. For "보통" it only records; for
// "고수" it is the expert, which answers the computer's questions too. Once the program is asked
// to end (`closing`), an expert's search in flight ends at once.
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

}  // namespace matgo
