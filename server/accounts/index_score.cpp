#include "accounts/index_score.h"

namespace matgo {

std::int64_t IndexScore(std::int64_t wins, std::int64_t losses, std::int64_t draws) {
    // In halves: numerator 2w + d + 2 over 2(w + l + d + 2), rounded half up.
    const std::int64_t numerator = 1000 * (2 * wins + draws + 2);
    const std::int64_t denominator = 2 * (wins + losses + draws + 2);
    return (2 * numerator + denominator) / (2 * denominator);
}

}  // namespace matgo
