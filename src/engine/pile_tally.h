// What the score reads from a player's captured rows, kept up to date as cards enter and leave
// them, so that a recount reads a few counters instead of every card of the rows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/card_table.h"

namespace matgo {

struct Game;

struct PileTally {
    std::array<std::int16_t, 5> Cards{};             // by kind, index 0 unused
    std::int16_t RainGwang = 0;                      // in the gwang row
    std::array<std::int16_t, Chodan + 1> Ribbons{};  // in the tti row, by ribbon subtype
    std::int16_t DoublePi = 0;                       // in the pi row

    bool operator==(const PileTally&) const = default;
};

// Counts `card` into (change 1) or out of (change -1) the player's row of `kind`. Inline: every
// capture counts its card.
inline void PileTally_Count(PileTally& tally, int kind, const CardInfo& card, int change) {
    const auto by = static_cast<std::int16_t>(change);
    tally.Cards[static_cast<std::size_t>(kind)] += by;
    if (kind == Gwang && card.Subtype == RainGwang) {
        tally.RainGwang += by;
    } else if (kind == Tti && card.Subtype >= Hongdan && card.Subtype <= Chodan) {
        tally.Ribbons[static_cast<std::size_t>(card.Subtype)] += by;
    } else if (kind == Pi && card.Subtype == DoublePi) {
        tally.DoublePi += by;
    }
}

// The tally worked out afresh from the player's rows, to check the kept one against.
PileTally PileTally_OfRows(const Game& game, int player);

}  // namespace matgo
