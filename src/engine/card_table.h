// The card set: 48 month cards, four per month in month order, and five bonus cards with months
// 13..17 of their own so that they never match anything. A card is its number 0..52 everywhere.
#pragma once

#include <array>
#include <cstdint>

namespace matgo {

constexpr int kCardTableSize = 53;
constexpr int kMonthCards = 48;
constexpr int kFirstBonusCard = 48;
constexpr int kSeptemberAnimal = 32;

enum CardKind : std::int16_t { Gwang = 1, Yeol = 2, Tti = 3, Pi = 4 };

enum CardSubtype : std::int16_t {
    NoSubtype = 0,
    Hongdan = 1,
    Cheongdan = 2,
    Chodan = 3,
    DoublePi = 4,  // also the mark of the September animal
    GodoriBird = 5,
    RainGwang = 6,
    DecemberYeol = 7,
};

// Where a card is (CardInfo::Location).
enum CardLocation : std::int16_t {
    InStock = -1,
    InUserHand = 0,
    InComputerHand = 1,
    OnFloor = 4,
    InUserPile = 10,
    InComputerPile = 11,
};

struct CardInfo {
    std::int16_t Month = 0;
    std::int16_t Kind = 0;
    std::int16_t Subtype = 0;
    std::int16_t X = 0;
    std::int16_t Y = 0;
    std::int16_t Location = InStock;
    std::int16_t Mark = -1;
    std::int16_t Slot = -1;
};

using CardTable = std::array<CardInfo, kCardTableSize>;

// The fixed month, kind and subtype of every card, with the per-card state reset.
CardTable CardTable_Build();

constexpr bool IsBonusCard(int card) {
    return card >= kFirstBonusCard && card < kCardTableSize;
}

// The cards that can share a card's month, from first to before end: the table lays a month's
// four cards side by side, and gives each bonus card a month of its own. Searches for a month's
// cards look at these alone.
struct CardRange {
    int first;
    int end;
};

constexpr CardRange Card_MonthRange(int card) {
    if (card >= kFirstBonusCard) {
        return {card, card + 1};
    }
    const int first = card - card % 4;
    return {first, first + 4};
}

}  // namespace matgo
