/*
 * Builds the card set's fixed attributes. A constant table gives the kind and subtype of the four
 * cards of each month. CardTable_Build copies these into records numbered (month - 1) * 4 +
 * position. It then gives each bonus card a month of its own, kind Pi and subtype DoublePi.
 * Location, position, slot and mark keep their defaults, so every card starts in the stock.
 */
#include "engine/card_table.h"

namespace matgo {

namespace {

struct FixedAttributes {
    std::int16_t kind;
    std::int16_t subtype;
};

// Kind and subtype of the four cards of each month, in card order.
constexpr std::array<std::array<FixedAttributes, 4>, 12> kMonths{{
    {{{Gwang, NoSubtype}, {Tti, Hongdan}, {Pi, NoSubtype}, {Pi, NoSubtype}}},
    {{{Yeol, GodoriBird}, {Tti, Hongdan}, {Pi, NoSubtype}, {Pi, NoSubtype}}},
    {{{Gwang, NoSubtype}, {Tti, Hongdan}, {Pi, NoSubtype}, {Pi, NoSubtype}}},
    {{{Yeol, GodoriBird}, {Tti, Chodan}, {Pi, NoSubtype}, {Pi, NoSubtype}}},
    {{{Yeol, NoSubtype}, {Tti, Chodan}, {Pi, NoSubtype}, {Pi, NoSubtype}}},
    {{{Yeol, NoSubtype}, {Tti, Cheongdan}, {Pi, NoSubtype}, {Pi, NoSubtype}}},
    {{{Yeol, NoSubtype}, {Tti, Chodan}, {Pi, NoSubtype}, {Pi, NoSubtype}}},
    {{{Gwang, NoSubtype}, {Yeol, GodoriBird}, {Pi, NoSubtype}, {Pi, NoSubtype}}},
    {{{Yeol, DoublePi}, {Tti, Cheongdan}, {Pi, NoSubtype}, {Pi, NoSubtype}}},
    {{{Yeol, NoSubtype}, {Tti, Cheongdan}, {Pi, NoSubtype}, {Pi, NoSubtype}}},
    {{{Gwang, NoSubtype}, {Pi, DoublePi}, {Pi, NoSubtype}, {Pi, NoSubtype}}},
    {{{Gwang, RainGwang}, {Yeol, DecemberYeol}, {Tti, NoSubtype}, {Pi, DoublePi}}},
}};

}  // namespace

CardTable CardTable_Build() {
    CardTable cards{};
    for (int month = 1; month <= 12; ++month) {
        for (int i = 0; i < 4; ++i) {
            // Month 3, position 2 gives card (3 - 1) * 4 + 2 = 10, so a month's four cards sit
            // side by side, as Card_MonthRange and Card_MonthMask rely on.
            CardInfo& card = cards[static_cast<std::size_t>((month - 1) * 4 + i)];
            card.Month = static_cast<std::int16_t>(month);
            card.Kind =
                kMonths[static_cast<std::size_t>(month - 1)][static_cast<std::size_t>(i)].kind;
            card.Subtype =
                kMonths[static_cast<std::size_t>(month - 1)][static_cast<std::size_t>(i)].subtype;
        }
    }
    for (int card = kFirstBonusCard; card < kCardTableSize; ++card) {
        CardInfo& bonus = cards[static_cast<std::size_t>(card)];
        // Card 48 gets month 13 and card 52 gets month 17, so no bonus card shares a month with
        // any other card.
        bonus.Month = static_cast<std::int16_t>(13 + card - kFirstBonusCard);
        bonus.Kind = Pi;
        bonus.Subtype = DoublePi;
    }
    return cards;
}

}  // namespace matgo
