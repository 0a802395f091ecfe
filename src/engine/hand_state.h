// The hand's state is a single letter ("S" running, "F" finished): tested as one, it is read at
// every turn without a text comparison.
#pragma once

#include "engine/game_state.h"

namespace matgo {

inline bool HandState_Is(const GameInfoRecord& info, char state) {
    return info.HandState.size() == 1 && info.HandState[0] == state;
}

}  // namespace matgo
