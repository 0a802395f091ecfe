/*
 * Tests the floor, stock, card-moving, hand and computer-choice helpers one by one on a
 * TableFixture. Each test lays cards out through the fixture, calls one engine function, and
 * checks the card records, their image controls, or the fixture's event loop clock. The clock
 * shows whether a helper paused: slides, enlargements and the computer's choice advance it only in
 * some cases. Card numbers follow months in fours, so 0 to 3 are January and 8 to 11 are March.
 */
#include "engine/floor_and_hand.h"

#include <gtest/gtest.h>

#include "engine/table_fixture.h"
#include "opponent/board_drawing.h"

namespace matgo {
namespace {

TEST(Floor, MatchInfoAndMonthCardsSeeOnlyCardsInSlots) {
    TableFixture t;
    // Slot 0: January 0 and 2; slot 1: March 8; a bonus card set aside during a flip.
    t.onFloor({0, 8, 2});
    // Card 48 counts as on the floor but belongs to no slot (Slot -1), so both searches must pass
    // over it; January card 3 then matches only 0 and 2 in slot 0.
    t.game.Cards.SetLocation(48, OnFloor);
    t.card(48).Slot = -1;

    const FloorMatch january = Floor_MatchInfo(t.game, 3);
    EXPECT_EQ(january.slot, 0);
    EXPECT_EQ(january.count, 2);
    EXPECT_EQ(Floor_MonthCards(t.game, 3), (CardList{0, 2}));

    // May card 16 has no match, so the reported slot is the first one not holding January or March
    // cards.
    const FloorMatch may = Floor_MatchInfo(t.game, 16);
    EXPECT_EQ(may.count, 0);
    EXPECT_EQ(may.slot, 2);  // the first free slot
    EXPECT_TRUE(Floor_MonthCards(t.game, 16).empty());
}

TEST(Floor, FreeSlotIsTheFirstUnoccupiedOrZeroWhenFull) {
    TableFixture t;
    // With every slot occupied the result is 0, the same value a free slot 0 would give.
    for (auto& slot : t.game.FloorSlots) {
        slot.Occupied = 1;
    }
    EXPECT_EQ(Floor_FreeSlot(t.game), 0);
    // Freeing slots 7 and 9 must yield the lower one, 7.
    t.game.FloorSlots[7].Occupied = 0;
    t.game.FloorSlots[9].Occupied = 0;
    EXPECT_EQ(Floor_FreeSlot(t.game), 7);
}

TEST(Floor, RefreshFreesOnlyEmptySlots) {
    TableFixture t;
    // Slot 1 loses its only card to the computer's pile, and slot 5 is marked occupied with no
    // card at all; the refresh must clear both but keep slot 0, which still holds card 0.
    t.onFloor({0, 4});  // slots 0 and 1
    t.game.FloorSlots[5].Occupied = 1;
    t.game.Cards.SetLocation(4, InComputerPile);  // taken away, slot 1 left behind
    Floor_RefreshSlots(t.game);
    EXPECT_EQ(t.game.FloorSlots[0].Occupied, 1);
    EXPECT_EQ(t.game.FloorSlots[1].Occupied, 0);
    EXPECT_EQ(t.game.FloorSlots[5].Occupied, 0);
}

TEST(Stock, TakeReadsOrRemovesTheTopAndReportsAnEmptyStock) {
    TableFixture t;
    // A stock of all -1 entries is empty, and taking from it returns -1 rather than a card.
    t.game.Stock.fill(-1);
    EXPECT_EQ(Stock_Take(t.game, true), -1);

    t.inStock({30, 31});
    // Passing false only reads the top, so the next take with true still gets 30; true removes it,
    // and the following take moves on to 31.
    EXPECT_EQ(Stock_Take(t.game, false), 30);
    EXPECT_EQ(Stock_Take(t.game, true), 30);
    EXPECT_EQ(Stock_Take(t.game, true), 31);
    EXPECT_EQ(Stock_Take(t.game, true), -1);
}

// The top may lie anywhere behind taken entries, the last entry included, and the stock may be
// written again after it was taken from.
TEST(Stock, TakeFindsTheTopWhereverTheTakenEntriesEnd) {
    TableFixture t;
    const std::size_t last = t.game.Stock.size() - 1;
    // For each position, the entries before the top are not returned after Stock_Reset, and 41 at
    // the last entry is the card after 40. When the top is the last entry itself, no card follows
    // it, so the second take returns -1.
    for (const std::size_t top : {std::size_t{0}, std::size_t{3}, std::size_t{4}, std::size_t{5},
                                  std::size_t{8}, last - 2, last - 1, last}) {
        Stock_Reset(t.game);
        t.game.Stock[top] = 40;
        if (top != last) {
            t.game.Stock[last] = 41;
        }
        EXPECT_EQ(Stock_Take(t.game, true), 40) << "top at " << top;
        EXPECT_EQ(Stock_Take(t.game, true), top != last ? 41 : -1) << "top at " << top;
    }
}

TEST(CardPlace, RecordsThePositionAndMovesTheImageUnlessKept) {
    TableFixture t;
    // Passing true stores X and Y in the card record but leaves the image where it was.
    Card_Place(t.game, 5, 100, 200, true);
    EXPECT_EQ(t.card(5).X, 100);
    EXPECT_EQ(t.card(5).Y, 200);
    EXPECT_NE(t.image(5).Left, 100);

    Card_Place(t.game, 5, 100, 200, false);
    EXPECT_EQ(t.image(5).Left, 100);
    EXPECT_EQ(t.image(5).Top, 200);
    // Placing the image also raises it above its neighbour card 6.
    EXPECT_GT(t.image(5).ZOrder, t.image(6).ZOrder);
}

TEST(CardAnimate, EndsAtTheTargetWithTheGivenSizeAndFace) {
    // Card speeds 0 and 40 both end at the same target. Without a step time set, neither waits on
    // the loop clock.
    for (const int speed : {0, 40}) {
        SCOPED_TRACE(speed);
        TableFixture t;
        t.game.CardSpeed = speed;
        t.image(7).Visible = false;
        t.image(7).move(258, 255, 15, 23);
        Card_Animate(t.game, 7, 258, 255, 227, 175, true, 36, 55, 0);
        EXPECT_EQ(t.image(7).Left, 227);
        EXPECT_EQ(t.image(7).Top, 175);
        EXPECT_EQ(t.image(7).Width, 36);
        EXPECT_EQ(t.image(7).Height, 55);
        EXPECT_TRUE(t.image(7).Visible);
        EXPECT_EQ(t.image(7).Picture, Card_FacePicture(7));
        EXPECT_EQ(t.hp.loop.now(), 0.0);  // no step time: nothing waits
    }
}

// Unwatched, a slide skips the face's picture and the stacking order but ends in the same place,
// size and visibility, even when the slide's pass of events hid the card.
TEST(CardAnimate, UnwatchedSlideEndsLikeAWatchedOne) {
    for (const bool presenting : {true, false}) {
        SCOPED_TRACE(presenting);
        TableFixture t;
        t.game.Presenting = presenting;
        t.image(7).move(258, 255, 15, 23);
        // The posted callback hides the card during the slide's pass of events; the slide must
        // still end with the card visible, whether watched or not.
        t.hp.loop.post([&] { t.image(7).Visible = false; });
        Card_Animate(t.game, 7, 258, 255, 227, 175, true, 36, 55, 0);
        EXPECT_EQ(t.image(7).Left, 227);
        EXPECT_EQ(t.image(7).Top, 175);
        EXPECT_EQ(t.image(7).Width, 36);
        EXPECT_TRUE(t.image(7).Visible);
    }
}

TEST(CardAnimate, PacesEachStepWhenAStepTimeIsSet) {
    TableFixture t;
    // Speed 10 with 0.005 s per step advances the clock by 10 x 0.005 = 0.05 s, one wait per step,
    // and the image still ends exactly at 100, 50.
    t.game.CardSpeed = 10;
    t.game.SlideStepSeconds = 0.005f;
    Card_Animate(t.game, 7, 0, 0, 100, 50, false, 36, 55, 0);
    EXPECT_NEAR(t.hp.loop.now(), 0.05, 1e-6);
    EXPECT_EQ(t.image(7).Left, 100);
    EXPECT_EQ(t.image(7).Top, 50);
}

TEST(CardAnimate, EqualPointsOnlyShowTheImageInFront) {
    TableFixture t;
    t.image(7).Visible = false;
    t.image(7).move(10, 20, 15, 23);
    t.image(7).Picture = kCardBackPicture;
    // When the start and the end are the same point, only visibility and stacking change, not size
    // or picture.
    Card_Animate(t.game, 7, 10, 20, 10, 20, true, 36, 55, 0);
    EXPECT_TRUE(t.image(7).Visible);
    EXPECT_GT(t.image(7).ZOrder, t.image(8).ZOrder);
    EXPECT_EQ(t.image(7).Width, 15);  // size and face untouched
    EXPECT_EQ(t.image(7).Picture, kCardBackPicture);
}

TEST(CardAnimate, PowerEnlargesTheCardCentredBeforeTheSlide) {
    TableFixture t;
    t.image(7).move(100, 100, 36, 55);
    Card_Animate(t.game, 7, 100, 100, 227, 175, false, 36, 55, 12);
    // 48 wide and 73 high for the half second before the slide, then the plain face at rest.
    EXPECT_NEAR(t.hp.loop.now(), 0.5, 1e-6);
    EXPECT_EQ(t.image(7).Left, 227);
    EXPECT_EQ(t.image(7).Width, 36);
    EXPECT_EQ(t.image(7).Height, 55);
    EXPECT_EQ(t.image(7).Picture, Card_FacePicture(7));

    // Power 8 with the face flag false neither pauses nor sets the face picture. So the face seen
    // above after power 12 comes from the enlargement, not from the flag.
    TableFixture weak;
    Card_Animate(weak.game, 7, 100, 100, 227, 175, false, 36, 55, 8);
    EXPECT_EQ(weak.hp.loop.now(), 0.0);
    EXPECT_NE(weak.image(7).Picture, Card_FacePicture(7));
}

TEST(HandSort, OrdersTheUsersCardsAndMarksEveryTriple) {
    TableFixture t;
    // Two triples (January, November), a pair, a bonus card, and a March triple already being
    // decided (Mark 3).
    t.inHand(kUser, {42, 1, 48, 40, 3, 9, 8, 2, 41, 10});
    t.card(8).Mark = 3;
    t.card(9).Mark = 3;
    t.card(10).Mark = 3;
    t.game.Cards.SetLocation(42, InUserPile);  // captured meanwhile: no longer in the hand
    Hand_SortUser(t.game);

    EXPECT_EQ(t.hand(kUser), (std::vector<int>{1, 2, 3, 8, 9, 10, 40, 41, 48, -1}));
    const auto& positions = t.board(kUser).HandPos;
    // Card 40 sits at index 6 of the sorted hand, so its image must stand at the seventh hand
    // position.
    EXPECT_EQ(t.image(40).Left, positions[6].x);
    EXPECT_EQ(t.image(40).Top, positions[6].y);
    for (const int c : {1, 2, 3}) {
        EXPECT_EQ(t.card(c).Mark, 1) << c;
    }
    for (const int c : {8, 9, 10}) {
        EXPECT_EQ(t.card(c).Mark, 3) << c;
    }
    for (const int c : {40, 41, 48}) {
        EXPECT_EQ(t.card(c).Mark, -1) << c;  // a November pair since 42 left
    }
}

TEST(HandCompact, ClosesGapsAndMarksTheComputersTriples) {
    TableFixture t;
    t.inHand(kComputer, {20, 5, 21, 33, 22, 16, 17, 18});
    t.game.Cards.SetLocation(5, InComputerPile);
    t.card(16).Mark = 3;
    t.card(17).Mark = 3;
    t.card(18).Mark = 3;
    // Card 13 in slot 9 now lies on the floor, so compaction must drop it just like 5, which went
    // to the pile.
    t.board(kComputer).Hand[9] = 13;  // a stale slot entry of a card played elsewhere
    t.game.Cards.SetLocation(13, OnFloor);
    Hand_Compact(t.game, kComputer);

    // Unlike the user's sort, compaction keeps the remaining cards in their order and only closes
    // gaps, padding with -1.
    EXPECT_EQ(t.hand(kComputer), (std::vector<int>{20, 21, 33, 22, 16, 17, 18, -1, -1, -1}));
    EXPECT_EQ(t.image(22).Left, t.board(kComputer).HandPos[3].x);
    for (const int c : {20, 21, 22}) {
        EXPECT_EQ(t.card(c).Mark, 1) << c;  // June triple, though not side by side
    }
    EXPECT_EQ(t.card(33).Mark, -1);
    EXPECT_EQ(t.card(16).Mark, 3);
}

TEST(Players, OtherNameIsTheOpponents) {
    TableFixture t;
    EXPECT_EQ(Player_OtherName(t.game, kUser), TableFixture::kComputerName);
    EXPECT_EQ(Player_OtherName(t.game, kComputer), TableFixture::kUserName);
}

TEST(RobotChoice, FollowsItsRulesInOrder) {
    const struct {
        const char* why;
        int turn;
        int gwangPoints;
        int yeolCount;
        int a;
        int b;
        int chosen;
        double waited;
    } rows[] = {
        {"first turn: double pi over gwang", 1, 0, 0, 40, 41, 41, 0},
        {"first turn: double pi over gwang, either side", 1, 0, 0, 47, 44, 47, 0},
        {"first turn: gwang A", 1, 0, 0, 0, 2, 0, 0},
        {"first turn: gwang B", 1, 0, 0, 10, 8, 8, 0},
        {"first turn: double pi B", 1, 0, 0, 34, 32, 32, 0},
        {"first turn: double pi A", 1, 0, 0, 41, 42, 41, 0},
        {"first turn, no rule: preferred B", 1, 0, 0, 34, 33, 33, 1},
        {"later: preferred card over double pi", 2, 0, 0, 47, 46, 46, 1},
        {"later: preferred A", 3, 0, 0, 44, 47, 44, 1},
        {"later: four gwang points take the gwang", 3, 4, 0, 42, 40, 40, 2},
        {"later: seven yeol take the yeol", 3, 0, 7, 26, 24, 24, 2},
        {"later: gwang first when both apply", 3, 4, 7, 29, 28, 28, 2},
        {"later: else the first card", 3, 3, 6, 26, 24, 26, 2},
    };
    // Each row sets the computer's turn count, gwang points and yeol count before choosing between
    // cards a and b. The waited column is the loop time the choice takes: 0 where a first-turn
    // rule decides, otherwise 1 or 2 seconds as listed.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        TableFixture t;
        PlayerState& robot = t.game.Players[kComputer];
        robot.TurnCount = static_cast<std::int16_t>(row.turn);
        robot.GwangPoints = static_cast<std::int16_t>(row.gwangPoints);
        robot.YeolCount = static_cast<std::int16_t>(row.yeolCount);
        EXPECT_EQ(Robot_ChooseFloorCard(t.game, kComputer, row.a, row.b), row.chosen);
        EXPECT_NEAR(t.hp.loop.now(), row.waited, 1e-6);
    }
}

}  // namespace
}  // namespace matgo
