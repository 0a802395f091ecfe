#include "opponent/robot_user.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/headless/headless_platform.h"

namespace matgo {
namespace {

struct UserTurn {
    const char* what;
    std::vector<int> floor;
    std::vector<int> hand;
    std::array<std::string_view, kPlaceholders> placeholders;  // the user's; empty: never given
    std::optional<Decision> expected;
};

class RobotUserTurn : public testing::TestWithParam<UserTurn> {};

// The simulator's short way to the robot user's turn lists the turn's options only for a
// placeholder; it must answer exactly as the rules do given the whole turn.
TEST_P(RobotUserTurn, AnswersAsTheRulesDoForTheWholeTurn) {
    const UserTurn& s = GetParam();
    SCOPED_TRACE(s.what);
    HeadlessPlatform hp;
    Game game(hp.services());
    game.Account.Name = "나";
    game.Players[kUser].Name = "나";
    game.Players[kComputer].Name = "벨모라가게쥔장";
    for (const int card : s.floor) {
        game.Cards.SetLocation(card, OnFloor);
    }
    for (const int card : s.hand) {
        game.Cards.SetLocation(card, InUserHand);
    }
    for (int i = 0; i < kPlaceholders; ++i) {
        game.window.폭탄패[static_cast<std::size_t>(i)].Tag =
            s.placeholders[static_cast<std::size_t>(i)];
    }

    EXPECT_EQ(Robot_TurnForUser(game), s.expected);
    EXPECT_EQ(Robot_TurnForUser(game), Robot_DecideForUser(game, Point_Turn(game, kUser)));
}

// Floor cards: 2 January pi, 4 February bird.
INSTANTIATE_TEST_SUITE_P(
    Turns, RobotUserTurn,
    testing::Values(
        UserTurn{"a capturing card", {2}, {20, 3}, {}, Decision{DecisionKind::Card, kUser, 3}},
        UserTurn{"no match: the first placeholder still to use",
                 {4},
                 {20},
                 {"101", "", "1", "1", "", ""},
                 Decision{DecisionKind::Placeholder, kUser, 2}},
        UserTurn{"nothing to play", {4}, {}, {}, std::nullopt}));

}  // namespace
}  // namespace matgo
