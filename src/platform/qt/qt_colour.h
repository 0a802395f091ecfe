// The game's 0x00BBGGRR colour values as Qt colours.
#pragma once

#include <QColor>

#include "platform/colour.h"

namespace matgo {

inline QColor toQColor(Colour colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

}  // namespace matgo
