/*
 * Reads a finished hand's result from the game: winnerOf decides the winner from the computer's
 * counters, Outcome_Read copies each player's points, Go calls and shakes, asks Mission_Check
 * about the winner's mission and subtracts the balance at the deal from the current one.
 */
#include "records/hand_outcome.h"

#include <charconv>
#include <string>

#include "scoring/mission_play.h"

namespace matgo {

namespace {

// The computer's counters start from "0" every hand, so its booking names the hand's result.
HandWinner winnerOf(const Game& game) {
    if (game.GameInfo.HandState != "F") {
        return HandWinner::Unfinished;
    }
    const PlayerState& computer = game.Players[kComputer];
    // Checked in order wins, losses, draws; all three still "0" leaves the hand unfinished.
    if (computer.Wins != "0") {
        return HandWinner::Computer;
    }
    if (computer.Losses != "0") {
        return HandWinner::User;
    }
    return computer.Draws != "0" ? HandWinner::Draw : HandWinner::Unfinished;
}

}  // namespace

std::optional<std::int64_t> Money_Whole(std::string_view amount) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(amount.data(), amount.data() + amount.size(), value);
    // The whole text must be one number: "12a", an empty text or a number beyond 64 bits gives
    // nothing.
    if (error != std::errc() || end != amount.data() + amount.size()) {
        return std::nullopt;
    }
    return value;
}

HandOutcome Outcome_Read(const Game& game, std::int64_t userBalanceAtDeal) {
    HandOutcome outcome;
    outcome.winner = winnerOf(game);
    for (int player = 0; player < kPlayers; ++player) {
        const PlayerState& state = game.Players[static_cast<std::size_t>(player)];
        outcome.scores[static_cast<std::size_t>(player)] = state.Score;
        outcome.goCounts[static_cast<std::size_t>(player)] = state.GoCount;
        outcome.shakeCounts[static_cast<std::size_t>(player)] = state.ShakeCount;
    }
    if (outcome.winner == HandWinner::User || outcome.winner == HandWinner::Computer) {
        const int winner = outcome.winner == HandWinner::User ? kUser : kComputer;
        const MissionOutcome mission = Mission_Check(game, winner);
        outcome.missionMultiplier = static_cast<std::int16_t>(mission.met ? mission.multiplier : 0);
    }
    const std::optional<std::int64_t> balance = Money_Whole(game.Players[kUser].Money);
    // A balance of 10800 after a deal at 10000 gives 800; an unreadable balance gives 0.
    outcome.userMoney = balance ? *balance - userBalanceAtDeal : 0;
    return outcome;
}

}  // namespace matgo
