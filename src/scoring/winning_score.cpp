/*
 * Computes a hand's winning score. baseScore adds the Go count to the points and applies the Go,
 * shake and seven-yeol doublings. WinningScore then multiplies by the mission and folds in each
 * other player's penalties through withPenalties. Calc_StopWinnings prices the user's score,
 * without the mission, at the stake per point.
 */
#include "scoring/winning_score.h"

#include <cstddef>

#include "engine/wait_and_players.h"
#include "scoring/bcals/bcals.h"

namespace matgo {

namespace {

constexpr std::int32_t power2(int exponent) {
    return static_cast<std::int32_t>(1) << exponent;
}

// The winning score before the mission: the points, the Go bonus and the doublings.
std::int32_t baseScore(const PlayerState& winner) {
    // Example: Score 7 and GoCount 3 give 10, doubled once for the third Go to 20; one shake makes
    // 40 and the seven-yeol flag makes 80.
    std::int32_t s = winner.Score + winner.GoCount;
    if (winner.GoCount > 2) {
        s *= power2(winner.GoCount - 2);
    }
    if (winner.ShakeCount > 0) {
        s *= power2(winner.ShakeCount);
    }
    if (winner.YeolSevenFlag != 0) {
        s *= 2;
    }
    return s;
}

std::int32_t withPenalties(std::int32_t s, const PlayerState& winner, const PlayerState& loser) {
    // A loser with no captured cards makes the result 0, and since WinningScore passes the score
    // on, every later loser keeps it at 0.
    if (loser.CapturedCount < 1) {
        return 0;
    }
    if (winner.GwangPoints > 1 && loser.GwangCount == 0) {
        s *= 2;  // gwangbak
    }
    if (winner.PiPoints > 0 && loser.PiCardCount > 0 && loser.PiValue < 7) {
        s *= 2;  // pibak
    }
    return s;
}

}  // namespace

std::int32_t WinningScore(const Game& game, int winner, int missionMultiplier) {
    const PlayerState& winning = game.Players[static_cast<std::size_t>(winner)];
    std::int32_t s = baseScore(winning);
    if (missionMultiplier > 0) {
        s *= missionMultiplier;
    }
    for (int other = 0; other < kPlayers; ++other) {
        if (other != winner) {
            s = withPenalties(s, winning, game.Players[static_cast<std::size_t>(other)]);
        }
    }
    return s;
}

std::string Calc_StopWinnings(const Game& game) {
    const int user = Player_IndexOf(game, game.Account.Name);
    return BCals_Multiply(std::to_string(WinningScore(game, user, 0)), game.StakePerPoint);
}

}  // namespace matgo
