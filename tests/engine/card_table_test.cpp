/*
 * Checks the table CardTable_Build returns: 53 entries, each card's month, kind and subtype, every
 * card's starting state, and the per-location bit masks SetLocation keeps in step as cards move.
 * The free helpers for month masks and per-month counts are checked against small hand-built
 * masks.
 */
#include "engine/card_table.h"

#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <utility>
#include <vector>

namespace matgo {
namespace {

TEST(CardTable, HoldsTheFullSetWithItsKinds) {
    const CardTable cards = CardTable_Build();
    ASSERT_EQ(cards.size(), 53u);

    std::map<int, int> monthCardsOfKind;
    // Month cards come four to a month in order, so 0 to 3 are January and 47 is December (47 / 4
    // + 1 = 12).
    for (int card = 0; card < kMonthCards; ++card) {
        const CardInfo& info = cards[static_cast<std::size_t>(card)];
        EXPECT_EQ(info.Month, card / 4 + 1) << "card " << card;
        ++monthCardsOfKind[info.Kind];
    }
    // The four kinds add up to 48, so every month card is counted exactly once.
    EXPECT_EQ(monthCardsOfKind, (std::map<int, int>{{Gwang, 5}, {Yeol, 9}, {Tti, 10}, {Pi, 24}}));

    for (int card = kFirstBonusCard; card < kCardTableSize; ++card) {
        const CardInfo& bonus = cards[static_cast<std::size_t>(card)];
        EXPECT_TRUE(IsBonusCard(card));
        // Bonus cards take months from 13 upward and all count as double pi.
        EXPECT_EQ(bonus.Month, 13 + card - kFirstBonusCard) << "card " << card;
        EXPECT_EQ(bonus.Kind, Pi);
        EXPECT_EQ(bonus.Subtype, DoublePi);
    }
    // Card 47 is a month card even though it is a double pi.
    EXPECT_FALSE(IsBonusCard(47));
}

// With the counts above and the months, the cards carrying each subtype fix the whole table.
TEST(CardTable, SubtypesMarkTheRightCards) {
    const CardTable cards = CardTable_Build();
    std::map<int, std::vector<int>> cardsOfSubtype;
    std::vector<int> gwang;
    for (int card = 0; card < kCardTableSize; ++card) {
        const CardInfo& info = cards[static_cast<std::size_t>(card)];
        if (info.Subtype != NoSubtype) {
            cardsOfSubtype[info.Subtype].push_back(card);
        }
        if (info.Kind == Gwang) {
            gwang.push_back(card);
        }
    }
    // Each ribbon subtype marks three cards; DoublePi covers three month cards and every bonus
    // card from 48 on.
    EXPECT_EQ(cardsOfSubtype, (std::map<int, std::vector<int>>{
                                  {Hongdan, {1, 5, 9}},
                                  {Cheongdan, {21, 33, 37}},
                                  {Chodan, {13, 17, 25}},
                                  {DoublePi, {32, 41, 47, 48, 49, 50, 51, 52}},
                                  {GodoriBird, {4, 12, 29}},
                                  {RainGwang, {44}},
                                  {DecemberYeol, {45}},
                              }));
    // The five gwang include 44, the rain gwang.
    EXPECT_EQ(gwang, (std::vector<int>{0, 8, 28, 40, 44}));
    EXPECT_EQ(cards[kSeptemberAnimal].Kind, Yeol);
    EXPECT_EQ(cards[46].Kind, Tti);
}

TEST(CardTable, StartsEveryCardInTheStockUnmarked) {
    for (const CardInfo& info : CardTable_Build()) {
        EXPECT_EQ(info.Location, InStock);
        EXPECT_EQ(info.Mark, -1);
        EXPECT_EQ(info.Slot, -1);
    }
}

// Collects a mask's cards in the order CardsOf yields them; the expectations below take that order
// as ascending.
std::vector<int> listed(CardMask mask) {
    std::vector<int> cards;
    for (const int card : CardsOf(mask)) {
        cards.push_back(card);
    }
    return cards;
}

TEST(CardTable, MovesACardBetweenTheMasksOfItsLocations) {
    CardTable cards = CardTable_Build();
    // A fresh table has all 53 cards in the stock mask.
    EXPECT_EQ(cards.At(InStock), Cards_Below(kCardTableSize));
    cards.SetLocation(52, OnFloor);
    cards.SetLocation(5, OnFloor);
    cards.SetLocation(0, InComputerPile);
    // Moving 5 again drops it from the floor mask, so only its latest location holds it.
    cards.SetLocation(5, InUserHand);
    cards.SetLocation(7, OnFloor);
    EXPECT_EQ(cards[5].Location, InUserHand);
    EXPECT_EQ(listed(cards.At(OnFloor)), (std::vector<int>{7, 52}));
    EXPECT_EQ(listed(cards.At(InUserHand)), (std::vector<int>{5}));
    EXPECT_EQ(listed(cards.At(InComputerPile)), (std::vector<int>{0}));
    EXPECT_EQ(cards.At(InComputerHand) | cards.At(InUserPile), 0u);
    // Four distinct cards left the stock (52, 5, 0, 7), so 49 bits remain.
    EXPECT_EQ(std::popcount(cards.At(InStock)), kCardTableSize - 4);

    // ResetLocations puts every card back in the stock and empties the other masks.
    cards.ResetLocations();
    EXPECT_EQ(cards[52].Location, InStock);
    EXPECT_EQ(cards.At(InStock), Cards_Below(kCardTableSize));
    EXPECT_EQ(cards.At(OnFloor), 0u);
}

TEST(CardTable, MonthMasksHoldTheMonthsFourCardsOrTheBonusCardAlone) {
    EXPECT_EQ(listed(Card_MonthMask(0)), (std::vector<int>{0, 1, 2, 3}));
    // Card 46 is of month 12, whose cards are 44 to 47.
    EXPECT_EQ(listed(Card_MonthMask(46)), (std::vector<int>{44, 45, 46, 47}));
    // A bonus card's month mask holds only that card.
    EXPECT_EQ(listed(Card_MonthMask(50)), (std::vector<int>{50}));
}

TEST(CardTable, CountsByMonthLeaveTheBonusCardsOut) {
    const CardMask cards = Card_MonthMask(0) | Card_Bit(5) | Card_Bit(47) | Card_Bit(50);
    // Each month gets four bits, January lowest: January's four cards give 4, card 5 adds 1 in
    // February's field, 47 adds 1 in the twelfth field, and bonus card 50 is not counted.
    EXPECT_EQ(Cards_CountByMonth(cards), CardMask{0x1000'0000'0014});
}

}  // namespace
}  // namespace matgo
