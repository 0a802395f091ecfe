/*
 * Checks how captured cards are filed into each player's pile rows and placed on screen, and the
 * table actions built on those rows: removing a card, pi transfers between players, ppeok, sweeps,
 * bonus cards flipped from the stock, service cards played from the hand and resetting a floor
 * month. Each test builds a TableFixture, calls the engine functions on its game, then reads back
 * card positions, row contents, the running tally, money and the fixture's log of sounds and
 * notices. captureAndTransfer runs one fixed sequence that both the unwatched-layout comparison
 * and the tally test reuse.
 */
#include "engine/captured_pile.h"

#include <gtest/gtest.h>

#include "engine/floor_and_hand.h"
#include "engine/table_fixture.h"
#include "opponent/board_drawing.h"

namespace matgo {
namespace {

TEST(PileLayout, RowsSpaceTheirKindsAndThePiRowWrapsEverySevenCards) {
    TableFixture t;
    const std::vector<int> pi{2,  3,  6,  7,  10, 11, 14, 15, 18, 19,
                              22, 23, 26, 27, 30, 31, 34, 35, 38, 39};
    // Cards 0 and 2 start in hand slots 0 and 1, so the test also sees Pile_Add empty the hand
    // slot of a captured card.
    t.inHand(kUser, {0, 2});
    for (const int card : pi) {
        Pile_Add(t.game, kUser, card, false);
    }
    for (const int card : {0, 8}) {
        Pile_Add(t.game, kUser, card, false);
    }
    for (const int card : {4, 12}) {
        Pile_Add(t.game, kUser, card, false);
    }
    for (const int card : {1, 5}) {
        Pile_Add(t.game, kUser, card, false);
    }

    const struct {
        int card;
        int x;
        int y;
    } rows[] = {
        {2, 245, 540},  {14, 335, 540},  // pi entries 1 and 7
        {15, 245, 511}, {27, 335, 511},  // entries 8 and 14, one line up
        {30, 245, 482}, {39, 320, 482},  // entries 15 and 20, two lines up
        {0, 4, 540},    {8, 16, 540},    // gwang, 12 apart
        {4, 95, 482},   {12, 113, 482},  // yeol, 18 apart
        {1, 95, 540},   {5, 110, 540},   // tti, 15 apart
    };
    // A card's stored position and its image position must agree, and SCOPED_TRACE names the card
    // that fails.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.card);
        EXPECT_EQ(t.card(row.card).X, row.x);
        EXPECT_EQ(t.card(row.card).Y, row.y);
        EXPECT_EQ(t.image(row.card).Left, row.x);
        EXPECT_EQ(t.image(row.card).Top, row.y);
        EXPECT_EQ(t.card(row.card).Location, InUserPile);
    }
    EXPECT_EQ(t.row(kUser, Pi), pi);
    EXPECT_EQ(t.hand(kUser)[0], -1);  // taken out of the hand
    EXPECT_EQ(t.hand(kUser)[1], -1);
    // The user's pi count label follows the newest pi card (IsUser 1 is the user's label).
    EXPECT_EQ(t.game.window.lblPinum[1].Left, 320 + 37);
    // The offsets are 37 across and 12 down from the newest pi card, entry 20 at (320, 482).
    EXPECT_EQ(t.game.window.lblPinum[1].Top, 482 + 12);
    // Each Pile_Add plays one TUCK, so 20 pi, 2 gwang, 2 yeol and 2 tti make 26.
    EXPECT_EQ(t.log.count("TUCK"), 26);
}

TEST(PileLayout, ComputersPiLabelFollowsItsOwnPile) {
    TableFixture t;
    // A lone computer pi takes the first pi position of the computer's pile, on the line at y 91
    // rather than the user's 540; only label 0 moves and label 1 stays at 0.
    Pile_Add(t.game, kComputer, 2, false);
    EXPECT_EQ(t.game.window.lblPinum[0].Left, 245 + 37);
    EXPECT_EQ(t.game.window.lblPinum[0].Top, 91 + 12);
    EXPECT_EQ(t.game.window.lblPinum[1].Left, 0);
}

// Captures, a removal and pi transfers on both sides, as a hand makes them.
void captureAndTransfer(TableFixture& t) {
    // The computer's pi row holds singles 2 and 3 and doubles 41 and 47, so the transfers at the
    // end have both sorts to take.
    t.inPile(kComputer, {2, 41, 47, 3});
    for (const int card : {0, 44, 1, 5, 9, 6, 7, 10, 11, 14, 15, 18, 19, 32, 48}) {
        Pile_Add(t.game, kUser, card, false);
    }
    // Changing the kind first makes the re-add file the card in the pi row; Pile_Remove is told
    // the Yeol row explicitly because the card's kind no longer names it.
    t.card(kSeptemberAnimal).Kind = Pi;
    Pile_Remove(t.game, kUser, Yeol, kSeptemberAnimal);
    Pile_Add(t.game, kUser, kSeptemberAnimal, false);
    // The user takes pi from the computer, then the computer takes pi back, so transfers run in
    // both directions.
    진행_패세장씩줘(t.game, kUser);
    진행_패두장씩줘(t.game, kComputer);
}

TEST(PileLayout, AnUnwatchedGameLeavesEveryCardWhereTheWindowWould) {
    TableFixture watched;
    TableFixture unwatched;
    // With Presenting off, ExpectCardsAsWatched still requires every card to end exactly where the
    // watched game puts it.
    unwatched.game.Presenting = false;
    captureAndTransfer(watched);
    captureAndTransfer(unwatched);
    ExpectCardsAsWatched(unwatched, watched);
}

TEST(PileTally, FollowsTheRowsThroughCapturesRemovalsAndTransfers) {
    TableFixture t;
    captureAndTransfer(t);
    for (const int player : {kUser, kComputer}) {
        SCOPED_TRACE(player);
        // The tally kept step by step on each board must equal one recounted from the rows after
        // captures, a removal and transfers.
        EXPECT_TRUE(t.board(player).Tally == PileTally_OfRows(t.game, player));
    }
    const PileTally& user = t.board(kUser).Tally;
    // Card 44 gives the rain gwang and cards 1, 5 and 9 the three hongdan; the card moved out of
    // the yeol row leaves the user no yeol.
    EXPECT_EQ(user.RainGwang, 1);
    EXPECT_EQ(user.Ribbons[Hongdan], 3);
    EXPECT_EQ(user.Cards[Yeol], 0);
}

TEST(PileRemove, ClosesUpTheRowAndKeepsItsCountRight) {
    TableFixture t;
    t.inPile(kUser, {4, 12, 32});
    // Removing 12 closes the gap: 32 shifts into the second yeol position at 95 + 18.
    Pile_Remove(t.game, kUser, Yeol, 12);
    EXPECT_EQ(t.row(kUser, Yeol), (std::vector<int>{4, 32}));
    EXPECT_EQ(t.image(32).Left, 95 + 18);

    Pile_Remove(t.game, kUser, Yeol, 12);  // no longer there: nothing else leaves the row
    EXPECT_EQ(t.row(kUser, Yeol), (std::vector<int>{4, 32}));
}

// Each row gives the computer's pi row in order and the cards the user receives in arrival order;
// one asked takes a single before a double, two asked prefers the last double, and three asked can
// take a double with a single.
TEST(PiTransfer, TakesFromTheOpponentAsTheTableSays) {
    const struct {
        const char* why;
        void (*transfer)(Game&, int);
        std::vector<int> giverRow;
        std::vector<int> taken;
    } rows[] = {
        {"one of singles: the last", 진행_패한장씩줘, {2, 3, 6}, {6}},
        {"one of doubles: the last", 진행_패한장씩줘, {41, 47}, {47}},
        {"one of both: the last single", 진행_패한장씩줘, {2, 41, 3, 47}, {3}},
        {"two of singles: the last two", 진행_패두장씩줘, {2, 3, 6}, {6, 3}},
        {"two of one single", 진행_패두장씩줘, {2}, {2}},
        {"two of doubles: the last double", 진행_패두장씩줘, {41, 47}, {47}},
        {"two of a lone double: nothing", 진행_패두장씩줘, {41}, {}},
        {"two of both: the last double", 진행_패두장씩줘, {2, 41, 3}, {41}},
        {"three of singles: the last three", 진행_패세장씩줘, {2, 3, 6, 7}, {7, 6, 3}},
        {"three of two singles", 진행_패세장씩줘, {2, 3}, {3, 2}},
        {"three of doubles: the last two", 진행_패세장씩줘, {41, 47, 48}, {48, 47}},
        {"three of a lone double", 진행_패세장씩줘, {41}, {41}},
        {"three of both: double then single", 진행_패세장씩줘, {41, 2, 47, 3, 6}, {47, 6}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        TableFixture t;
        for (const int card : row.giverRow) {
            // Cards go in one at a time in giverRow order, which decides which card counts as the
            // last.
            t.inPile(kComputer, {card});
        }
        row.transfer(t.game, kUser);

        EXPECT_EQ(t.row(kUser, Pi), row.taken);
        std::vector<int> left;
        for (const int card : row.giverRow) {
            // The giver keeps the cards not taken, in their original order.
            if (std::find(row.taken.begin(), row.taken.end(), card) == row.taken.end()) {
                left.push_back(card);
            }
        }
        EXPECT_EQ(t.row(kComputer, Pi), left);
        for (const int card : row.taken) {
            EXPECT_EQ(t.card(card).Location, InUserPile) << card;
        }
        // One ONE sound is logged per card moved.
        EXPECT_EQ(t.log.count("ONE"), static_cast<int>(row.taken.size()));
        int value = 0;
        for (const int card : row.taken) {
            // Doubles count 2 and singles 1, so taking {47, 6} gives 3; the user starts with no
            // pi, so the whole value comes from the transfer.
            value += t.card(card).Subtype == DoublePi ? 2 : 1;
        }
        EXPECT_EQ(t.game.Players[kUser].PiValue, value);  // both players recounted
    }
}

TEST(PiTransfer, NothingMovesOnTheTenthTurnOrFromAnEmptyPile) {
    TableFixture t;
    t.inPile(kComputer, {2, 3});
    // From the tenth turn on a transfer does nothing, even with pi to give.
    t.game.Players[kUser].TurnCount = 10;
    진행_패세장씩줘(t.game, kUser);
    EXPECT_EQ(t.row(kComputer, Pi).size(), 2u);

    진행_패한장씩줘(t.game, kComputer);  // the user holds no pi
    EXPECT_TRUE(t.row(kComputer, Pi) == (std::vector<int>{2, 3}));
    // Neither refused transfer plays a sound.
    EXPECT_TRUE(t.log.sounds.empty());
}

TEST(Ppeok, MarksTheStackWithItsOwnerAndCounts) {
    TableFixture t;
    t.game.Players[kUser].TurnCount = 3;
    // Cards 4, 5 and 6 are of month 2 and PpeokOwner is indexed by month, as the computer's
    // month-6 stack below confirms at index 6.
    진행_뻑수올리기(t.game, kUser, {4, 5, 6, 48});
    EXPECT_EQ(t.game.Players[kUser].PpeokCount, 1);
    EXPECT_EQ(t.game.PpeokOwner[2], kUser);
    // Each stacked card's picture is rewritten with a suffix that differs between the user's stack
    // and the computer's.
    EXPECT_EQ(t.image(4).Picture, "임리_화투#5+58");
    EXPECT_EQ(t.image(48).Picture, "임리_화투#52+58");
    EXPECT_TRUE(t.log.notices.empty());  // not the first turn: no bonus

    t.game.Players[kComputer].TurnCount = 3;
    진행_뻑수올리기(t.game, kComputer, {20, 21, 22});
    EXPECT_EQ(t.game.PpeokOwner[6], kComputer);
    EXPECT_EQ(t.image(21).Picture, "임리_화투#22+57");
}

TEST(Ppeok, OnTheFirstTurnTheOpponentPaysTheBonusUpToItsBalance) {
    const struct {
        const char* opponentMoney;
        const char* paid;
    } rows[] = {{"1000000", "300"}, {"200", "200"}, {"300", "300"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.opponentMoney);
        TableFixture t;
        t.game.Players[kUser].TurnCount = 1;
        t.game.Players[kUser].Money = "5000";
        t.game.Players[kComputer].Money = row.opponentMoney;
        진행_뻑수올리기(t.game, kUser, {4, 5, 6});

        const std::string paid = row.paid;
        EXPECT_EQ(t.game.Players[kUser].Winnings, paid);
        EXPECT_EQ(t.game.Players[kUser].Money, std::to_string(5000 + std::stoi(paid)));
        // The account balance mirrors the user's money after the payment.
        EXPECT_EQ(t.game.Account.Balance, t.game.Players[kUser].Money);
        EXPECT_EQ(t.game.Players[kComputer].Winnings, "-" + paid);
        EXPECT_EQ(t.game.Players[kComputer].Money,
                  std::to_string(std::stoi(row.opponentMoney) - std::stoi(paid)));
        ASSERT_EQ(t.log.notices.size(), 1u);
        EXPECT_EQ(t.log.notices[0].text,
                  "<홍길동>님 첫뻑!으로 [" + paid + "원]을 획득하셨습니다 !!");
    }
}

TEST(Ppeok, ASecondPpeokOnTheFirstTurnPaysNothing) {
    TableFixture t;
    t.game.Players[kComputer].TurnCount = 1;
    // With PpeokCount already 1, only the first ppeok of the first turn earns the bonus.
    t.game.Players[kComputer].PpeokCount = 1;
    진행_뻑수올리기(t.game, kComputer, {4, 5, 6});
    EXPECT_EQ(t.game.Players[kComputer].PpeokCount, 2);
    // The user's money stays at the fixture's starting 1000000 and the account is unchanged.
    EXPECT_EQ(t.game.Players[kUser].Money, "1000000");
    EXPECT_EQ(t.game.Account.Balance, "1000000");
}

TEST(Sweep, OnlyAnEmptyFloorBeforeTheTenthTurnSweeps) {
    TableFixture t;
    t.game.Players[kUser].TurnCount = 4;
    // The fixture's floor starts empty, which on turn 4 counts as a sweep: one PANSL sound with
    // voice M and one notice.
    EXPECT_TRUE(체크_판쓸이(t.game, kUser));
    ASSERT_EQ(t.log.sounds.size(), 1u);
    EXPECT_EQ(t.log.sounds[0].name, "PANSL");
    EXPECT_EQ(t.log.sounds[0].voice, "M");
    EXPECT_EQ(t.log.noticeTexts(), (std::vector<std::string>{"아싸~~ 깨끗한 판쓸~~ 히히!"}));

    // Each of three conditions alone blocks a sweep: turn 10, a card left on the floor, and
    // HandState F even after the floor is cleared.
    t.game.Players[kUser].TurnCount = 10;
    EXPECT_FALSE(체크_판쓸이(t.game, kUser));
    t.game.Players[kUser].TurnCount = 4;
    t.onFloor({47});
    EXPECT_FALSE(체크_판쓸이(t.game, kUser));
    t.game.Cards.SetLocation(47, InUserPile);
    t.game.GameInfo.HandState = "F";
    EXPECT_FALSE(체크_판쓸이(t.game, kUser));
}

TEST(FlipBonus, LaysBonusCardsFromTheTopOfTheStockAside) {
    // Five bonus cards are in play; flipping stops at the first ordinary card, 7, so 49 beneath it
    // stays in the stock.
    TableFixture t(5);
    t.inStock({50, 48, 7, 49});
    Stock_FlipBonus(t.game);
    EXPECT_EQ(t.game.TurnInfo.FlipBonus, (CardList{50, 48}));
    // Each further bonus card lies 8 right and 6 down from the one before: 50 at (207, 312), then
    // 48 at (215, 318).
    EXPECT_EQ(t.card(50).X, 207);
    EXPECT_EQ(t.card(50).Y, 312);
    EXPECT_EQ(t.image(48).Left, 215);
    EXPECT_EQ(t.image(48).Top, 318);
    EXPECT_EQ(t.card(48).Location, OnFloor);
    // Flipped cards lie face up on the floor but in no floor slot.
    EXPECT_EQ(t.card(48).Slot, -1);
    EXPECT_EQ(t.image(48).Picture, Card_FacePicture(48));
    EXPECT_EQ(Stock_Take(t.game, false), 7);
    // Each bonus card plays HOLD then SANGPI.
    EXPECT_EQ(t.log.soundNames(), (std::vector<std::string>{"HOLD", "SANGPI", "HOLD", "SANGPI"}));

    // An emptied stock flips nothing and leaves the list empty.
    t.game.Stock.fill(-1);
    Stock_FlipBonus(t.game);
    EXPECT_TRUE(t.game.TurnInfo.FlipBonus.empty());
}

TEST(ServiceCard, GoesToThePileAndTheStockRefillsTheHand) {
    for (const int player : {kUser, kComputer}) {
        SCOPED_TRACE(player);
        TableFixture t;
        t.inHand(player, {3, 48, 5});
        t.inStock({20, 21});
        t.game.Players[player].TurnCount = 4;
        // Bonus card 48 in hand slot 1 goes to the player's pi row, top stock card 20 fills slot
        // 1, and TurnCount drops from 4 to 3.
        Pile_TakeServiceCard(t.game, player, 48);

        EXPECT_EQ(t.row(player, Pi), (std::vector<int>{48}));
        // A pile location is the player's hand location plus 10, while the refilled card's
        // location is the player itself.
        EXPECT_EQ(t.card(48).Location, player + 10);
        EXPECT_EQ(t.hand(player)[1], 20);
        EXPECT_EQ(t.card(20).Location, player);
        EXPECT_EQ(t.game.Players[player].TurnCount, 3);
        EXPECT_EQ(t.game.GameInfo.CurrentPlayer, player);
        EXPECT_EQ(Stock_Take(t.game, false), 21);
        const BoardPoint slot = t.board(player).HandPos[1];
        EXPECT_EQ(t.image(20).Left, slot.x);
        EXPECT_EQ(t.card(20).Y, slot.y);
        // Only the user's refill is drawn face up at width 36; the computer's stays face down at
        // width 15.
        if (player == kUser) {
            EXPECT_EQ(t.image(20).Width, 36);
            EXPECT_EQ(t.image(20).Picture, Card_FacePicture(20));
        } else {
            EXPECT_EQ(t.image(20).Width, 15);
            EXPECT_NE(t.image(20).Picture, Card_FacePicture(20));
        }
        EXPECT_EQ(t.log.soundNames().back(), "SANGPI");
    }
}

TEST(ServiceCard, AnEmptyStockStillTakesTheBonusCard) {
    TableFixture t;
    t.inHand(kUser, {48, 5});
    t.game.Stock.fill(-1);
    t.game.Players[kUser].TurnCount = 2;
    // With nothing to draw the slot stays -1, yet the bonus card is still filed and TurnCount
    // still drops by one.
    Pile_TakeServiceCard(t.game, kUser, 48);
    EXPECT_EQ(t.row(kUser, Pi), (std::vector<int>{48}));
    EXPECT_EQ(t.hand(kUser)[0], -1);
    EXPECT_EQ(t.game.Players[kUser].TurnCount, 1);
}

TEST(FloorResetMonth, SlidesTheLeftCardBackToItsSlot) {
    TableFixture t;
    t.onFloor({8, 9});
    t.game.Cards.SetLocation(8, InUserPile);  // taken by choice; 9 lies at the stack offset
    t.game.TurnInfo.HandMonth = 3;
    t.game.TurnInfo.FlipMonth = 5;
    // Both cards are of month 3, the hand month; with false 9 keeps its stack offset of 8, with
    // true it slides back to the slot's own X and Y.
    Floor_ResetMonth(t.game, false);
    EXPECT_EQ(t.card(9).X, t.game.FloorSlots[0].X + 8);
    Floor_ResetMonth(t.game, true);
    EXPECT_EQ(t.card(9).X, t.game.FloorSlots[0].X);
    EXPECT_EQ(t.image(9).Top, t.game.FloorSlots[0].Y);
}

}  // namespace
}  // namespace matgo
