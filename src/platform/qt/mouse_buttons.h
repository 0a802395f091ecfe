// The game's names of the mouse buttons for Qt's.
#pragma once

#include <Qt>

#include "opponent/player_input.h"

namespace matgo {

inline MouseButton toGameButton(Qt::MouseButton button) {
    switch (button) {
        case Qt::RightButton:
            return MouseButton::Right;
        case Qt::MiddleButton:
            return MouseButton::Middle;
        default:
            return MouseButton::Left;
    }
}

}  // namespace matgo
