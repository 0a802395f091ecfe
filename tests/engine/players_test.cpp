/*
 * Checks the two player lookups. Player_ByOrder gives the lowest player index whose TurnOrder
 * equals the asked order, or 0 if no player has it. Player_IndexOf gives 0 only for an exact match
 * with Account.Name, and 1 for any other name.
 */
#include <gtest/gtest.h>

#include "engine/wait_and_players.h"
#include "platform/headless/headless_platform.h"

namespace matgo {
namespace {

TEST(Players, ByOrderFindsTheFirstHolderOrZero) {
    HeadlessPlatform hp;
    Game game(hp.services());
    // Each row sets both TurnOrders, then checks which index holds order 1 and order 2.
    const struct {
        std::int16_t userOrder;
        std::int16_t computerOrder;
        int first;
        int second;
    } rows[] = {
        {1, 2, 0, 1},
        {2, 1, 1, 0},
        {0, 0, 0, 0},  // between hands nobody holds an order
        {2, 2, 0, 0},  // two holders: the lower index wins
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.userOrder) + "/" + std::to_string(row.computerOrder));
        game.Players[kUser].TurnOrder = row.userOrder;
        game.Players[kComputer].TurnOrder = row.computerOrder;
        EXPECT_EQ(Player_ByOrder(game, 1), row.first);
        EXPECT_EQ(Player_ByOrder(game, 2), row.second);
    }
    // No player ever holds order 3, so the lookup falls back to 0.
    EXPECT_EQ(Player_ByOrder(game, 3), 0);
}

TEST(Players, IndexOfIsZeroOnlyForTheSignedInName) {
    HeadlessPlatform hp;
    Game game(hp.services());
    game.Account.Name = "홍길동";
    EXPECT_EQ(Player_IndexOf(game, "홍길동"), 0);
    EXPECT_EQ(Player_IndexOf(game, "벨모라가게쥔장"), 1);
    // A prefix of the signed-in name does not match, so the comparison is exact.
    EXPECT_EQ(Player_IndexOf(game, "홍길"), 1);
    // An empty name is treated like any other name and gives 1.
    EXPECT_EQ(Player_IndexOf(game, ""), 1);
}

}  // namespace
}  // namespace matgo
