// The index score, a figure of a user's standing shown beside the balance: the share of hands
// won, with a draw counting half, in thousandths, smoothed as if every user had also won one and
// lost one hand before his first:
//
//     index = round(1000 x (wins + draws / 2 + 1) / (wins + losses + draws + 2))
//
// A new user stands at 500; the figure moves quickly over the first hands and slowly later, and
// always lies between 0 and 1000. Volume of play alone does not raise it.
#pragma once

#include <cstdint>

namespace matgo {

std::int64_t IndexScore(std::int64_t wins, std::int64_t losses, std::int64_t draws);

}  // namespace matgo
