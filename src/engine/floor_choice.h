// The choice between two floor cards of one month, made for a played or a turned-up card: two pi
// of the same value leave the user nothing to choose.
#pragma once

#include "engine/table_access.h"

namespace matgo {

inline bool Floor_SameValuePi(const Game& game, int cardA, int cardB) {
    const CardInfo& a = CardAt(game, cardA);
    const CardInfo& b = CardAt(game, cardB);
    return a.Kind == Pi && b.Kind == Pi && a.Subtype == b.Subtype;
}

}  // namespace matgo
