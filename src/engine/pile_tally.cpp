#include "engine/pile_tally.h"

#include <algorithm>
#include <cstddef>

#include "engine/table_access.h"

namespace matgo {

void PileTally_Count(PileTally& tally, int kind, const CardInfo& card, int change) {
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

PileTally PileTally_OfRows(const Game& game, int player) {
    PileTally tally;
    const PlayerBoard& board = BoardOf(game, player);
    for (int kind = Gwang; kind <= Pi; ++kind) {
        const auto& row = board.CapturedPile[static_cast<std::size_t>(kind)];
        const int count =
            std::min<int>(board.PileCount[static_cast<std::size_t>(kind)], kPileRowCapacity);
        for (int entry = 0; entry < count; ++entry) {
            const int card = row[static_cast<std::size_t>(entry)];
            if (card != -1) {
                PileTally_Count(tally, kind, CardAt(game, card), 1);
            }
        }
    }
    return tally;
}

}  // namespace matgo
