// The card set: 48 month cards, four per month in month order, and five bonus cards with months
// 13..17 of their own so that they never match anything. A card is its number 0..52 everywhere.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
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

class CardTable;

// A card's location as its CardLocation value. Only CardTable::SetLocation writes it, so that the
// table's masks of the cards at each location always agree with the records.
class CardPlace {
  public:
    constexpr operator std::int16_t() const { return value_; }

  private:
    friend class CardTable;
    std::int16_t value_ = InStock;
};

struct CardInfo {
    std::int16_t Month = 0;
    std::int16_t Kind = 0;
    std::int16_t Subtype = 0;
    std::int16_t X = 0;
    std::int16_t Y = 0;
    CardPlace Location;
    std::int16_t Mark = -1;
    std::int16_t Slot = -1;
};

// A set of cards, bit n for card n.
using CardMask = std::uint64_t;

constexpr CardMask Card_Bit(int card) {
    return CardMask{1} << card;
}

// Cards 0 .. count - 1.
constexpr CardMask Cards_Below(int count) {
    return count <= 0 ? 0 : ~CardMask{0} >> (64 - (count < 64 ? count : 64));
}

// The 53 card records, with a mask of the cards at each location kept beside them, so that the
// floor's, a hand's or a pile's cards are read without a scan of every record.
class CardTable {
  public:
    CardTable() { masks_[placeIndex(InStock)] = Cards_Below(kCardTableSize); }

    CardInfo& operator[](std::size_t card) { return records_[card]; }
    const CardInfo& operator[](std::size_t card) const { return records_[card]; }
    auto begin() { return records_.begin(); }
    auto end() { return records_.end(); }
    auto begin() const { return records_.begin(); }
    auto end() const { return records_.end(); }
    static constexpr std::size_t size() { return kCardTableSize; }

    // Every move of a card goes through here or the reset below.
    void SetLocation(int card, int location) {
        CardPlace& place = records_[static_cast<std::size_t>(card)].Location;
        masks_[placeIndex(place.value_)] &= ~Card_Bit(card);
        masks_[placeIndex(location)] |= Card_Bit(card);
        place.value_ = static_cast<std::int16_t>(location);
    }

    // Every card back in the stock at once.
    void ResetLocations() {
        for (CardInfo& info : records_) {
            info.Location.value_ = InStock;
        }
        masks_.fill(0);
        masks_[placeIndex(InStock)] = Cards_Below(kCardTableSize);
    }

    // The cards at a location.
    CardMask At(int location) const { return masks_[placeIndex(location)]; }

  private:
    // A mask for each value from InStock to InComputerPile, so that no move has to work out
    // which mask its location uses; only six of them are ever filled.
    static constexpr std::size_t placeIndex(int location) {
        return static_cast<std::size_t>(location - InStock);
    }

    std::array<CardInfo, kCardTableSize> records_{};
    std::array<CardMask, InComputerPile - InStock + 1> masks_{};
};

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

// The cards of a card's month, as the range above.
constexpr CardMask Card_MonthMask(int card) {
    return card < kFirstBonusCard ? CardMask{0xF} << (card & ~3) : Card_Bit(card);
}

// The first card of each of the twelve months: bits 0, 4, ..., 44.
constexpr CardMask kFirstCardsOfMonths = 0x1111'1111'1111;

// The month cards of a mask counted by month, each month's count (0 to 4) in its own four bits.
constexpr CardMask Cards_CountByMonth(CardMask cards) {
    CardMask counts = cards & Cards_Below(kMonthCards);
    counts -= (counts >> 1) & 0x5555'5555'5555;
    return (counts & 0x3333'3333'3333) + ((counts >> 2) & 0x3333'3333'3333);
}

// The cards of a mask from the lowest up: for (const int card : CardsOf(mask)).
class CardsOf {
  public:
    class iterator {
      public:
        explicit constexpr iterator(CardMask rest) : rest_(rest) {}
        constexpr int operator*() const { return std::countr_zero(rest_); }
        constexpr iterator& operator++() {
            rest_ &= rest_ - 1;
            return *this;
        }
        constexpr bool operator!=(const iterator& other) const { return rest_ != other.rest_; }

      private:
        CardMask rest_;
    };

    explicit constexpr CardsOf(CardMask mask) : mask_(mask) {}
    constexpr iterator begin() const { return iterator(mask_); }
    constexpr iterator end() const { return iterator(0); }

  private:
    CardMask mask_;
};

}  // namespace matgo
