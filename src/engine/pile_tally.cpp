/*
 * Recounts a player's captured cards from the board's pile rows into a fresh PileTally, one row
 * per card kind from Gwang to Pi.
 */
#include "engine/pile_tally.h"

#include <algorithm>
#include <cstddef>

#include "engine/table_access.h"

namespace matgo {

PileTally PileTally_OfRows(const Game& game, int player) {
    PileTally tally;
    const PlayerBoard& board = BoardOf(game, player);
    for (int kind = Gwang; kind <= Pi; ++kind) {
        const auto& row = board.CapturedPile[static_cast<std::size_t>(kind)];
        // A stored count larger than the row is capped at kPileRowCapacity, so the loop stays
        // within the row; empty entries (-1) are skipped.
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
