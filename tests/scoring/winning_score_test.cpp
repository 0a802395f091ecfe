/*
 * Tests WinningScore, which turns the winner's score and the loser's captures into the points a
 * hand is paid, and Calc_StopWinnings, which turns those points into money at the stake per point.
 * setUp writes the winner's figures into one player's PlayerState and the loser's into the other,
 * so each case is run once with the user and once with the computer as winner. The cases trace the
 * multipliers (Go, shakes, seven yeol, mission), the penalties (gwangbak, pibak) and the zero paid
 * when the loser captured nothing.
 */
#include "scoring/winning_score.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"

namespace matgo {
namespace {

// Fields left out of a brace initializer stay 0, so {7, 3} means 7 points after 3 Go.
struct Winner {
    int score;
    int go = 0;
    int shake = 0;
    int yeolSeven = 0;
    int gwangPoints = 0;
    int piPoints = 0;
};

// A loser who took something, a gwang and plenty of pi: no penalty unless a case says so.
struct Loser {
    int captured = 12;
    int gwangCount = 1;
    int piCards = 10;
    int piValue = 10;
};

struct ScoreCase {
    const char* what;
    Winner winner;
    Loser loser;
    int mission;
    int expected;
};

// Narrows every figure to the int16 fields of PlayerState. winner must be 0 or 1 so that 1 -
// winner names the loser.
void setUp(Game& game, int winner, const Winner& w, const Loser& l) {
    PlayerState& win = game.Players[static_cast<std::size_t>(winner)];
    win.Score = static_cast<std::int16_t>(w.score);
    win.GoCount = static_cast<std::int16_t>(w.go);
    win.ShakeCount = static_cast<std::int16_t>(w.shake);
    win.YeolSevenFlag = static_cast<std::int16_t>(w.yeolSeven);
    win.GwangPoints = static_cast<std::int16_t>(w.gwangPoints);
    win.PiPoints = static_cast<std::int16_t>(w.piPoints);
    PlayerState& lose = game.Players[static_cast<std::size_t>(1 - winner)];
    lose.CapturedCount = static_cast<std::int16_t>(l.captured);
    lose.GwangCount = static_cast<std::int16_t>(l.gwangCount);
    lose.PiCardCount = static_cast<std::int16_t>(l.piCards);
    lose.PiValue = static_cast<std::int16_t>(l.piValue);
}

TEST(WinningScore, MultipliersAndPenalties) {
    // Worked numbers: 3 Go add 3 points and double, (7 + 3) × 2 = 20; 4 Go and one shake give (10
    // + 4) × 4 × 2 = 112; two shakes give 7 × 4 = 28; a mission of 3 triples 20 to 60; gwangbak
    // and pibak each double, so both together give 7 × 4 = 28.
    const ScoreCase cases[] = {
        {"7 points, no Go", {7}, {}, 0, 7},
        {"7 points after 3 Go", {7, 3}, {}, 0, 20},
        {"10 points, 4 Go, one shake", {10, 4, 1}, {}, 0, 112},
        {"two Go add two points and double nothing", {7, 2}, {}, 0, 9},
        {"two shakes", {7, 0, 2}, {}, 0, 28},
        {"seven yeol", {7, 0, 0, -1}, {}, 0, 14},
        {"mission x3", {7, 3}, {}, 3, 60},
        {"loser captured nothing", {7, 3, 1, -1}, {0, 0, 0, 0}, 3, 0},
        {"gwangbak", {7, 0, 0, 0, 3}, {12, 0}, 0, 14},
        {"no gwang points, no gwangbak", {7, 0, 0, 0, 1}, {12, 0}, 0, 7},
        {"loser holds a gwang", {7, 0, 0, 0, 3}, {12, 1}, 0, 7},
        {"pibak at pi value 6", {10, 0, 0, 0, 0, 1}, {12, 1, 5, 6}, 0, 20},
        {"no pibak without pi cards", {10, 0, 0, 0, 0, 1}, {12, 1, 0, 0}, 0, 10},
        {"no pibak at pi value 7", {10, 0, 0, 0, 0, 1}, {12, 1, 6, 7}, 0, 10},
        {"no pibak without pi points", {10}, {12, 1, 5, 6}, 0, 10},
        {"gwangbak and pibak", {7, 0, 0, 0, 3, 1}, {12, 0, 2, 2}, 0, 28},
    };
    // A fresh platform and game for each run, so figures from one winner index never carry into
    // the other.
    for (const ScoreCase& c : cases) {
        for (const int winner : {kUser, kComputer}) {
            HeadlessPlatform hp;
            Game game(hp.services());
            setUp(game, winner, c.winner, c.loser);
            EXPECT_EQ(WinningScore(game, winner, c.mission), c.expected) << c.what;
        }
    }
}

// With the account name matching the user player, 7 points after 3 Go give 20 points × 300 = 6000,
// returned as a string. Once the loser has no captures the result is "0".
TEST(StopWinnings, UserWinsTheScoreTimesTheStakeWithoutMission) {
    HeadlessPlatform hp;
    Game game(hp.services());
    game.Account.Name = "나";
    game.Players[kUser].Name = "나";
    game.StakePerPoint = "300";
    setUp(game, kUser, {7, 3}, {});
    EXPECT_EQ(Calc_StopWinnings(game), "6000");

    game.Players[kComputer].CapturedCount = 0;
    EXPECT_EQ(Calc_StopWinnings(game), "0");
}

}  // namespace
}  // namespace matgo
