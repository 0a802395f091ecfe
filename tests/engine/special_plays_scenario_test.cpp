#include <gtest/gtest.h>

#include "engine/flip.h"
#include "engine/flow_fixture.h"
#include "engine/turn.h"
#include "scoring/special_plays.h"

namespace matgo {
namespace {

constexpr int kUserPile = 10;
constexpr int kComputerPile = 11;

// The user holds the January triple 0, 1, 2; nothing of January is on the floor. The shake is
// not a turn: the same turn starts again.
TEST(SpecialPlaysScenario, UserShakeDoublesAndStartsTheSameTurnAgain) {
    FlowTable t;
    t.turnsPlayed(2, 2);
    t.onFloor({20});
    t.inHand(kUser, {0, 1, 2, 44});
    t.inHand(kComputer, {36});
    t.inStock({40});
    게임_차례(t.game, FlowTable::kUserName);
    t.game.GameInfo.AwaitingUserPlay = false;

    게임_흔들기(t.game, kUser, 0);

    EXPECT_EQ(t.game.Players[kUser].ShakeCount, 1);
    EXPECT_EQ(t.game.Players[kUser].TurnCount, 3);
    EXPECT_TRUE(t.trace.has("shake\t0\t0"));
    EXPECT_TRUE(t.trace.has(FlowTable::soundLine("WAVE")));
    EXPECT_TRUE(t.game.GameInfo.AwaitingUserPlay);
    EXPECT_EQ(t.game.GameInfo.CurrentPlayer, kUser);
    EXPECT_TRUE(t.game.window.겜차례타이머.Enabled());
    EXPECT_EQ(t.card(0).Location, kUser);
}

// The computer holds the January triple; its shake is announced and shown, then it plays the card.
TEST(SpecialPlaysScenario, ComputerShakeIsAnnouncedAndThenPlayed) {
    FlowTable t;
    t.turnsPlayed(2, 2);
    t.onFloor({20});
    t.inHand(kUser, {44});
    t.inHand(kComputer, {0, 1, 2, 36});
    t.inStock({40});
    게임_차례(t.game, FlowTable::kComputerName);

    게임_흔들기(t.game, kComputer, 0);

    EXPECT_EQ(t.game.Players[kComputer].ShakeCount, 1);
    EXPECT_TRUE(t.trace.has(FlowTable::noticeLine("[벨모라가게쥔장]님께서 흔들었습니다")));
    EXPECT_TRUE(t.trace.has("play\t1\t0"));
    EXPECT_EQ(t.card(0).Location, OnFloor);
    EXPECT_EQ(t.game.GameInfo.CurrentPlayer, kUser);
}

// Floor: 3 (the fourth January card), 20. The player bombs with 0, 1, 2 and takes all four; the
// opponent pays one pi, and the player gets a pair of placeholders.
TEST(SpecialPlaysScenario, BombTakesTheMonthAndGivesTwoPlaceholders) {
    for (const int player : {kUser, kComputer}) {
        SCOPED_TRACE(player);
        const int other = 1 - player;
        FlowTable t;
        t.turnsPlayed(2, 2);
        t.onFloor({3, 20});
        t.inHand(player, {0, 1, 2, 16});
        t.inHand(other, {36});
        t.inPile(other, {22, 23});
        t.inStock({40});
        게임_차례(t.game, t.game.Players[player].Name);

        게임_폭탄(t.game, player, 0, 1, 2);

        EXPECT_TRUE(t.trace.has("bomb\t" + std::to_string(player) + "\t0\t1\t2"));
        EXPECT_EQ(t.game.Players[player].ShakeCount, 1);
        EXPECT_TRUE(t.trace.has(FlowTable::soundLine("BOMB")));
        for (const int card : {0, 1, 2, 3}) {
            EXPECT_EQ(t.card(card).Location, player + 10) << card;
        }
        EXPECT_EQ(t.row(other, Pi), std::vector<int>{22});
        const auto& placeholders = player == kUser ? t.game.window.폭탄패 : t.game.window.폭탄패1;
        const std::string side = player == kUser ? "1" : "0";
        EXPECT_EQ(placeholders[0].Tag, side);
        EXPECT_EQ(placeholders[1].Tag, side);
        EXPECT_EQ(placeholders[2].Tag, "");
        if (player == kUser) {
            const BoardPoint slot9 = t.board(kUser).HandPos[9];
            EXPECT_TRUE(placeholders[0].Visible);
            EXPECT_EQ(placeholders[0].Left, slot9.x);
            EXPECT_EQ(placeholders[0].Top, slot9.y);
        }
        EXPECT_EQ(t.game.GameInfo.CurrentPlayer, other);
    }
}

// Placeholders come in pairs; a bomb takes the first pair not given yet, and none when all three
// pairs were given.
TEST(SpecialPlaysScenario, BombPlaceholdersUseTheFirstFreePair) {
    const struct {
        std::array<const char*, 6> before;
        std::array<const char*, 6> after;
    } rows[] = {
        {{"101", "101", "", "", "", ""}, {"101", "101", "0", "0", "", ""}},
        {{"0", "", "", "", "", ""}, {"0", "", "0", "0", "", ""}},
        {{"101", "0", "0", "101", "0", "0"}, {"101", "0", "0", "101", "0", "0"}},
    };
    for (const auto& row : rows) {
        FlowTable t;
        t.turnsPlayed(2, 2);
        t.onFloor({3, 20});
        t.inHand(kComputer, {0, 1, 2, 16});
        t.inHand(kUser, {36});
        t.inStock({40});
        for (std::size_t i = 0; i < 6; ++i) {
            t.game.window.폭탄패1[i].Tag = row.before[i];
        }
        게임_차례(t.game, FlowTable::kComputerName);

        게임_폭탄(t.game, kComputer, 0, 1, 2);

        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(t.game.window.폭탄패1[i].Tag, row.after[i]) << i;
        }
    }
}

// Floor: 8 (Mar gwang), played alone two turns ago, and 20. The user spends a placeholder: the
// stock's 9 takes 8, but that is no jjok, since no card was played this turn.
TEST(SpecialPlaysScenario, PlaceholderTurnOnlyFlipsAndMakesNoJjok) {
    FlowTable t;
    t.turnsPlayed(3, 3);
    t.onFloor({8, 20});
    t.inHand(kUser, {44});
    t.inHand(kComputer, {36});
    t.inPile(kComputer, {22, 23});
    t.inStock({9, 40});
    t.game.TurnInfo.PlayedCard = 8;
    게임_차례(t.game, FlowTable::kUserName);

    게임_뒤집기(t.game, kUser, "1");

    EXPECT_EQ(t.card(8).Location, kUserPile);
    EXPECT_EQ(t.card(9).Location, kUserPile);
    EXPECT_FALSE(t.trace.has(FlowTable::noticeLine("흐미~ 조아라 쪽~~ 한장씩 ^^")));
    EXPECT_EQ(t.row(kComputer, Pi), (std::vector<int>{22, 23}));
    EXPECT_EQ(t.game.GameInfo.CurrentPlayer, kComputer);
}

// Four May cards (16..19) in a hand or on the floor end the hand at its first turn: the holder
// (for the floor, the first player) wins the stake times three, nothing is captured.
TEST(SpecialPlaysScenario, ChongtongOnTheFirstTurnEndsTheHand) {
    const struct {
        const char* name;
        bool onFloor;
        int holder;
        int winner;
    } rows[] = {
        {"computer's hand", false, kComputer, kComputer},
        {"user's hand", false, kUser, kUser},
        {"floor", true, -1, kUser},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FlowTable t;
        if (row.onFloor) {
            t.onFloor({16, 17, 18, 19});
        } else {
            t.inHand(row.holder, {16, 17, 18, 19});
            t.onFloor({20});
        }
        t.inHand(kUser, {44});
        t.inHand(kComputer, {36});
        t.inStock({40});

        게임_차례(t.game, FlowTable::kUserName);

        const std::string winner = std::to_string(row.winner);
        const std::string loser = std::to_string(1 - row.winner);
        EXPECT_EQ(t.game.GameInfo.HandState, "F");
        EXPECT_TRUE(t.trace.has("result\t" + winner + "\tW\t300\t0"));
        EXPECT_TRUE(t.trace.has("result\t" + loser + "\tL\t-300\t0"));
        EXPECT_TRUE(t.trace.has(FlowTable::soundLine("CHONG")));
        EXPECT_EQ(t.game.Players[kUser].TurnCount, 0);
        EXPECT_FALSE(t.game.window.겜차례타이머.Enabled());
        EXPECT_EQ(t.game.Players[row.winner].Money, "1000300");
        for (int card = 16; card < 20; ++card) {
            EXPECT_LT(t.card(card).Location, kUserPile) << card;
        }
    }
}

// The user plays the bonus card 48: it goes to the pile, the stock's top card takes its place in
// the hand, and the same turn starts again. When that card completes four of a month, it is a
// chongtong.
TEST(SpecialPlaysScenario, ServicePiGoesToThePileAndTheTurnStartsAgain) {
    {
        FlowTable t;
        t.turnsPlayed(2, 2);
        t.onFloor({20});
        t.inHand(kUser, {48, 44});
        t.inHand(kComputer, {36});
        t.inStock({16, 40});
        게임_차례(t.game, FlowTable::kUserName);
        t.game.GameInfo.AwaitingUserPlay = false;

        게임_서비스피(t.game, kUser, 48);

        EXPECT_TRUE(t.trace.has("service\t0\t48"));
        EXPECT_EQ(t.row(kUser, Pi), std::vector<int>{48});
        EXPECT_EQ(t.card(16).Location, kUser);
        EXPECT_EQ(t.game.Players[kUser].TurnCount, 3);
        EXPECT_EQ(t.game.GameInfo.CurrentPlayer, kUser);
        EXPECT_TRUE(t.game.GameInfo.AwaitingUserPlay);
        EXPECT_TRUE(t.trace.starting("flip\t").empty());
    }
    {
        FlowTable t;
        t.turnsPlayed(2, 2);
        t.onFloor({20});
        t.inHand(kUser, {48, 16, 17, 18});
        t.inHand(kComputer, {36});
        t.inStock({19, 40});
        게임_차례(t.game, FlowTable::kUserName);

        게임_서비스피(t.game, kUser, 48);

        EXPECT_EQ(t.game.GameInfo.HandState, "F");
        EXPECT_TRUE(t.trace.has("result\t0\tW\t300\t0"));
    }
}

// Floor: 33 (Sep ribbon), 20. The player takes the September animal 32 with 33's help.
TEST(SpecialPlaysScenario, SeptemberAnimalIsDecidedBeforePlayGoesOn) {
    // The computer always moves it to double pi.
    {
        FlowTable t;
        t.turnsPlayed(2, 2);
        t.onFloor({33, 20});
        t.inHand(kUser, {44});
        t.inHand(kComputer, {32, 36});
        t.inStock({40});
        t.image(32).Tag = "T";
        게임_차례(t.game, FlowTable::kComputerName);

        게임_카드이동(t.game, kComputer, 32, 0);

        EXPECT_TRUE(t.trace.has(FlowTable::noticeLine("[벨모라가게쥔장]님 구열결정중..")));
        EXPECT_TRUE(t.trace.has(
            FlowTable::noticeLine("[벨모라가게쥔장]님께서 구열을 쌍피로 이동하셨습니다")));
        EXPECT_EQ(t.row(kComputer, Pi), std::vector<int>{32});
        EXPECT_TRUE(t.row(kComputer, Yeol).empty());
        EXPECT_EQ(t.game.Players[kComputer].PiValue, 2);
        EXPECT_EQ(t.image(32).Tag, "");
        EXPECT_EQ(t.game.GameInfo.CurrentPlayer, kUser);
    }
    // The user is asked, keeps it a yeol, and a second answer finds nothing left to decide.
    {
        FlowTable t;
        t.turnsPlayed(2, 2);
        t.onFloor({33, 20});
        t.inHand(kUser, {32, 44});
        t.inHand(kComputer, {36});
        t.inStock({40});
        t.image(32).Tag = "T";
        게임_차례(t.game, FlowTable::kUserName);

        게임_카드이동(t.game, kUser, 32, 0);
        ASSERT_TRUE(t.game.window.picGuja.Visible);
        EXPECT_EQ(t.game.GameInfo.CurrentPlayer, kUser);

        게임_구열(t.game, kUser, 1);
        게임_구열(t.game, kUser, 2);

        EXPECT_FALSE(t.game.window.picGuja.Visible);
        EXPECT_EQ(
            t.trace.count(FlowTable::noticeLine("[홍길동]님께서 구열을 십자리에 놓으셨습니다")), 1);
        EXPECT_FALSE(
            t.trace.has(FlowTable::noticeLine("[홍길동]님께서 구열을 쌍피로 이동하셨습니다")));
        EXPECT_EQ(t.row(kUser, Yeol), std::vector<int>{32});
        EXPECT_EQ(t.card(32).Kind, Yeol);
        EXPECT_EQ(t.game.GameInfo.CurrentPlayer, kComputer);
    }
}

}  // namespace
}  // namespace matgo
