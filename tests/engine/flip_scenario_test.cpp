#include <gtest/gtest.h>

#include "engine/flip.h"
#include "engine/floor_and_hand.h"
#include "engine/flow_fixture.h"
#include "engine/table_fixture.h"
#include "engine/turn.h"

namespace matgo {
namespace {

constexpr int kUserPile = 10;
constexpr int kComputerPile = 11;

// The user begins a turn and plays the card.
void userPlays(FlowTable& t, int card) {
    게임_차례(t.game, FlowTable::kUserName);
    게임_카드이동(t.game, kUser, card, 0);
}

// A landing read in one look at the month gives what the floor searches give, and the capture
// once the card lies on its stack keeps card order wherever the card falls among the matches.
TEST(FlipScenario, LandingAndStackAgreeWithTheFloorSearches) {
    const struct {
        const char* why;
        std::initializer_list<int> floor;
        int card;
    } rows[] = {
        {"between two matches", {0, 2, 8}, 1},
        {"after two matches", {0, 2, 8}, 3},
        {"before its match", {5, 8}, 4},
        {"no match: the first free slot", {0, 8}, 16},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        TableFixture t;
        t.onFloor(row.floor);
        const FloorLanding landing = Turn_Landing(t.game, row.card);
        const FloorMatch match = Floor_MatchInfo(t.game, row.card);
        EXPECT_EQ(landing.match.slot, match.slot);
        EXPECT_EQ(landing.match.count, match.count);
        EXPECT_EQ(landing.matches, Floor_MonthCards(t.game, row.card));

        t.onFloor({row.card});
        EXPECT_EQ(Turn_StackWith(t.game, landing.matches, row.card),
                  Floor_MonthCards(t.game, row.card));
    }
}

// Floor: 4 (Feb bird). User plays 5 (Feb ribbon) on it; the stock turns up 6 (Feb pi), the
// third card of February: a ppeok, all three stay.
TEST(FlipScenario, PpeokLeavesTheStackAndPaysTheFirstPpeokBonusOnlyOnTheFirstTurn) {
    const struct {
        int turnsBefore;
        int ppeoks;
        std::string userMoney;
    } rows[] = {
        {0, 1, "1000300"},  // first turn: stake 100 x 3 from the computer
        {1, 1, "1000000"},  // second turn: counted, no bonus
        {9, 0, "1000000"},  // tenth turn: the cards stay, nothing is counted
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.turnsBefore);
        FlowTable t;
        t.turnsPlayed(row.turnsBefore, 1);
        t.onFloor({4, 20});
        t.inHand(kUser, {5, 16});
        t.inHand(kComputer, {36});
        t.inStock({6, 40});

        userPlays(t, 5);

        for (const int card : {4, 5, 6}) {
            EXPECT_EQ(t.card(card).Location, OnFloor) << card;
        }
        EXPECT_TRUE(t.row(kUser, Pi).empty());
        EXPECT_EQ(t.game.Players[kUser].PpeokCount, row.ppeoks);
        EXPECT_EQ(t.game.PpeokOwner[2], row.ppeoks == 1 ? kUser : -1);
        EXPECT_EQ(t.trace.count(FlowTable::soundLine("SANDA", "M")), row.ppeoks);
        EXPECT_EQ(t.game.Players[kUser].Money, row.userMoney);
        EXPECT_EQ(
            t.trace.has(FlowTable::noticeLine("<홍길동>님 첫뻑!으로 [300원]을 획득하셨습니다 !!")),
            row.userMoney == "1000300");
        EXPECT_EQ(t.game.GameInfo.CurrentPlayer, kComputer);
    }
}

// Floor: 0 (Jan gwang), unless swept. User plays 8 (Mar gwang), which lies alone; the stock turns
// up 9 (Mar ribbon), which takes it: jjok. The computer holds single pi 22 and 23.
TEST(FlipScenario, JjokTakesOnePiAndTwoWithASweepButNothingOnTheTenthTurn) {
    const struct {
        const char* name;
        bool otherFloorCard;
        int turnsBefore;
        bool jjok;
        bool sweep;
        std::vector<int> userPi;
    } rows[] = {
        {"jjok", true, 1, true, false, {23}},
        {"jjok and sweep", false, 1, true, true, {23, 22}},
        {"tenth turn", false, 9, false, false, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FlowTable t;
        t.turnsPlayed(row.turnsBefore, 1);
        if (row.otherFloorCard) {
            t.onFloor({0});
        }
        t.inHand(kUser, {8, 16});
        t.inHand(kComputer, {36});
        t.inPile(kComputer, {22, 23});
        t.inStock({9, 40});

        userPlays(t, 8);

        EXPECT_EQ(t.card(8).Location, kUserPile);
        EXPECT_EQ(t.card(9).Location, kUserPile);
        EXPECT_EQ(t.trace.has(FlowTable::noticeLine("흐미~ 조아라 쪽~~ 한장씩 ^^")), row.jjok);
        EXPECT_EQ(t.trace.has(FlowTable::noticeLine("아싸~~ 깨끗한 판쓸~~ 히히!")), row.sweep);
        EXPECT_EQ(t.row(kUser, Pi), row.userPi);
    }
}

// Ttadak is decided on the card lists, not on their texts.
TEST(FlipScenario, TtadakNoticeFollowsTheCardsNotTheirNumbersAsText) {
    // Floor: 0 (Jan gwang), 2 (Jan pi), 20. User plays 1 (Jan ribbon), lying between the two
    // floor cards by number, and takes 0; the stock's 3 takes 1 and 2: a real ttadak, although
    // the text "0,2," does not occur in "0,1,2,".
    {
        FlowTable t;
        t.turnsPlayed(1, 2);
        t.onFloor({0, 2, 20});
        t.inHand(kUser, {1, 16});
        t.inHand(kComputer, {36});
        t.inPile(kComputer, {22, 23});
        t.inStock({3, 40});

        userPlays(t, 1);
        ASSERT_TRUE(t.game.window.picSelect.Visible);
        게임_패선택(t.game, kUser, "T", 1, 0);

        EXPECT_TRUE(t.trace.has(FlowTable::noticeLine("OK 따닥~~~")));
        EXPECT_EQ(t.row(kUser, Gwang), std::vector<int>{0});
        EXPECT_EQ(t.row(kUser, Pi), (std::vector<int>{2, 3, 23}));
    }
    // Floor: 1 (Jan ribbon), the stack 29, 30, 31 (August), 20. User plays 0 on 1; the stock's 28
    // takes the August stack. "1," occurs in "29,30,31," as text, but this is no ttadak.
    {
        FlowTable t;
        t.turnsPlayed(1, 2);
        t.onFloor({1, 29, 30, 31, 20});
        t.inHand(kUser, {0, 16});
        t.inHand(kComputer, {36});
        t.inPile(kComputer, {22, 23});
        t.inStock({28, 40});

        userPlays(t, 0);

        EXPECT_FALSE(t.trace.has(FlowTable::noticeLine("OK 따닥~~~")));
        EXPECT_EQ(t.row(kUser, Gwang), (std::vector<int>{0, 28}));
        EXPECT_EQ(t.row(kUser, Pi), (std::vector<int>{30, 31, 23}));
    }
}

// The January stack 0, 1, 2 and the March stack 8, 9, 10 may lie on the floor; 20 keeps the floor
// from being swept. The computer holds four single pi.
TEST(FlipScenario, EachStackTakenAndASweepCostTheOpponentOnePiMore) {
    const struct {
        const char* name;
        std::vector<int> floor;
        int played;
        int flipped;
        int piTaken;
        const char* notice;
    } rows[] = {
        {"hand takes a stack", {0, 1, 2, 8, 20}, 3, 9, 1, nullptr},
        {"flip takes a stack", {0, 1, 2, 16, 20}, 17, 3, 1, nullptr},
        {"both take a stack", {0, 1, 2, 8, 9, 10, 20}, 3, 11, 2, nullptr},
        {"both and a sweep", {0, 1, 2, 8, 9, 10}, 3, 11, 3, "홍길동님 판쓸이까지..^^"},
        {"hand stack and a sweep", {0, 1, 2, 16}, 3, 17, 2, "야호! 판쓸이까지...^^"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FlowTable t;
        t.turnsPlayed(1, 2);
        for (const int card : row.floor) {
            t.onFloor({card});
        }
        t.inHand(kUser, {row.played, 44});
        t.inHand(kComputer, {36});
        t.inPile(kComputer, {22, 23, 26, 27});
        t.inStock({row.flipped, 40});

        userPlays(t, row.played);

        EXPECT_EQ(static_cast<int>(t.row(kComputer, Pi).size()), 4 - row.piTaken);
        EXPECT_EQ(t.trace.count(FlowTable::soundLine("ONE")), row.piTaken);
        if (row.notice != nullptr) {
            EXPECT_TRUE(t.trace.has(FlowTable::noticeLine(row.notice)));
        }
        for (const int card : {0, 1, 2, 3}) {
            EXPECT_GE(t.card(card).Location, kUserPile) << card;
        }
    }
}

// Floor: 4 (Feb bird), 20. Stock: the bonus card 48, then 6. User plays 5 on 4 and 6 makes the
// ppeok: 48 joins the stack. The computer later plays 7, the fourth card, and takes the stack
// with the bonus card.
TEST(FlipScenario, BonusCardTurnedUpOnAPpeokGoesWithTheStack) {
    FlowTable t;
    t.turnsPlayed(1, 1);
    t.onFloor({4, 20});
    t.inHand(kUser, {5, 16});
    t.inHand(kComputer, {7, 36});
    t.inStock({48, 6, 40, 41});

    userPlays(t, 5);
    EXPECT_EQ(t.card(48).Location, OnFloor);
    EXPECT_EQ(t.card(48).Slot, t.card(4).Slot);
    EXPECT_EQ(t.image(48).Tag, "2");

    게임_카드이동(t.game, kComputer, 7, 0);
    EXPECT_EQ(t.card(48).Location, kComputerPile);
    EXPECT_EQ(t.image(48).Tag, "");
    EXPECT_EQ(t.row(kComputer, Pi), (std::vector<int>{6, 7, 48}));
}

// Floor: 20. Stock: 48, then 16. User plays 36 alone; the bonus card turned up goes to the pile.
TEST(FlipScenario, BonusCardTurnedUpOnAnOrdinaryTurnGoesToThePlayersPile) {
    FlowTable t;
    t.turnsPlayed(1, 2);
    t.onFloor({20});
    t.inHand(kUser, {36, 44});
    t.inHand(kComputer, {37});
    t.inStock({48, 16, 40});

    userPlays(t, 36);

    EXPECT_EQ(t.row(kUser, Pi), std::vector<int>{48});
    EXPECT_TRUE(t.trace.has("flip\t0\t16"));
}

// Floor: 16 (May animal), 20. The stock is empty. User plays 17 on 16: there is nothing to turn
// up, the pair is taken and the computer's turn begins.
TEST(FlipScenario, EmptyStockEndsTheTurnWithWhatThePlayedCardTook) {
    FlowTable t;
    t.turnsPlayed(3, 4);
    t.onFloor({16, 20});
    t.inHand(kUser, {17, 44});
    t.inHand(kComputer, {37});

    userPlays(t, 17);

    EXPECT_TRUE(t.trace.starting("flip\t").empty());
    EXPECT_EQ(t.card(16).Location, kUserPile);
    EXPECT_EQ(t.card(17).Location, kUserPile);
    EXPECT_EQ(t.card(20).Location, OnFloor);
    EXPECT_EQ(t.game.GameInfo.CurrentPlayer, kComputer);
    EXPECT_TRUE(t.game.window.겜차례타이머.Enabled());
}

// Floor: 0 (Jan gwang), 2 (Jan pi), 20. The player plays 8 alone; the stock turns up 1 (Jan
// ribbon), which lies on two January cards.
TEST(FlipScenario, ChoiceForTheFlippedCard) {
    // The computer chooses by its rule (on its first turn a gwang) and says so.
    {
        FlowTable t;
        t.turnsPlayed(1, 0);
        t.onFloor({0, 2, 20});
        t.inHand(kUser, {44});
        t.inHand(kComputer, {8, 36});
        t.inStock({1, 40});

        게임_차례(t.game, FlowTable::kComputerName);
        게임_카드이동(t.game, kComputer, 8, 0);

        EXPECT_TRUE(t.trace.has(FlowTable::noticeLine("[벨모라가게쥔장]님께서 패선택중..흠~")));
        EXPECT_EQ(t.card(0).Location, kComputerPile);
        EXPECT_EQ(t.card(1).Location, kComputerPile);
        EXPECT_EQ(t.card(2).Location, OnFloor);
        EXPECT_EQ(t.game.GameInfo.CurrentPlayer, kUser);
    }
    // The user is asked; the turn goes on with the answer.
    {
        FlowTable t;
        t.turnsPlayed(1, 2);
        t.onFloor({0, 2, 20});
        t.inHand(kUser, {8, 44});
        t.inHand(kComputer, {36});
        t.inStock({1, 40});

        userPlays(t, 8);
        ASSERT_TRUE(t.game.window.picSelect.Visible);
        EXPECT_EQ(t.game.GameInfo.CurrentPlayer, kUser);
        게임_패선택(t.game, kUser, "F", 1, 0);

        EXPECT_EQ(t.card(0).Location, kUserPile);
        EXPECT_EQ(t.card(1).Location, kUserPile);
        // The card left behind goes back from its place on the stack to the slot's own place.
        EXPECT_EQ(t.card(2).Location, OnFloor);
        const FloorSlotInfo& slot = t.game.FloorSlots[static_cast<std::size_t>(t.card(2).Slot)];
        EXPECT_EQ(t.card(2).X, slot.X);
        EXPECT_EQ(t.card(2).Y, slot.Y);
        EXPECT_EQ(t.game.GameInfo.CurrentPlayer, kComputer);
    }
    // Two pi of the same value leave nothing to choose: the first is taken.
    {
        FlowTable t;
        t.turnsPlayed(1, 2);
        t.onFloor({2, 3, 20});
        t.inHand(kUser, {8, 44});
        t.inHand(kComputer, {36});
        t.inStock({1, 40});

        userPlays(t, 8);

        EXPECT_FALSE(t.game.window.picSelect.Visible);
        EXPECT_EQ(t.card(2).Location, kUserPile);
        EXPECT_EQ(t.card(3).Location, OnFloor);
    }
}

// Floor: the January stack 0, 1, 2, the March pair 8 (gwang) and 10 (pi), 20. User plays 3 and
// takes the stack; the stock's 9 lies on the March pair and the user picks 8. The stack still
// costs the computer one pi.
TEST(FlipScenario, StackTakenBeforeAFlipChoiceStillTakesOnePi) {
    FlowTable t;
    t.turnsPlayed(1, 2);
    t.onFloor({0, 1, 2, 8, 10, 20});
    t.inHand(kUser, {3, 44});
    t.inHand(kComputer, {36});
    t.inPile(kComputer, {22, 23});
    t.inStock({9, 40});

    userPlays(t, 3);
    게임_패선택(t.game, kUser, "F", 9, 8);

    EXPECT_EQ(t.row(kComputer, Pi), std::vector<int>{22});
    EXPECT_EQ(t.card(10).Location, OnFloor);
    EXPECT_EQ(t.game.GameInfo.CurrentPlayer, kComputer);
}

}  // namespace
}  // namespace matgo
