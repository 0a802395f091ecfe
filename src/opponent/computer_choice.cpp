#include "opponent/computer_choice.h"

#include <bit>
#include <initializer_list>

namespace matgo {

namespace {

constexpr CardMask maskOf(std::initializer_list<int> cards) {
    CardMask mask = 0;
    for (const int card : cards) {
        mask |= Card_Bit(card);
    }
    return mask;
}

// The month cards of each kind, as the card table deals them. The September animal (32) is left
// out: a special play turns it from yeol into pi, so its kind is read from its record.
constexpr CardMask kGwangCards = maskOf({0, 8, 28, 40, 44});
constexpr CardMask kYeolCards = maskOf({4, 12, 16, 20, 24, 29, 36, 45});
constexpr CardMask kTtiCards = maskOf({1, 5, 9, 13, 17, 21, 25, 33, 37, 46});
constexpr CardMask kPiCards = maskOf(
    {2, 3, 6, 7, 10, 11, 14, 15, 18, 19, 22, 23, 26, 27, 30, 31, 34, 35, 38, 39, 41, 42, 43, 47});
// The double-pi mark, the September animal's included; it never changes.
constexpr CardMask kDoublePiCards = maskOf({kSeptemberAnimal, 41, 47});

constexpr CardMask kMonthCardMask = Cards_Below(kMonthCards);

// The month cards of each kind, with the September animal where its record puts it now.
struct KindMasks {
    CardMask gwang = kGwangCards;
    CardMask yeol = kYeolCards;
    CardMask tti = kTtiCards;
    CardMask pi = kPiCards;
};

KindMasks kindMasks(const Game& game) {
    KindMasks masks;
    const CardMask animal = Card_Bit(kSeptemberAnimal);
    switch (game.Cards[kSeptemberAnimal].Kind) {
        case Gwang:
            masks.gwang |= animal;
            break;
        case Yeol:
            masks.yeol |= animal;
            break;
        case Tti:
            masks.tti |= animal;
            break;
        case Pi:
            masks.pi |= animal;
            break;
        default:
            break;
    }
    return masks;
}

// Every card of the months that have at least one card in the mask.
constexpr CardMask wholeMonths(CardMask cards) {
    cards &= kMonthCardMask;
    cards |= cards >> 1;
    cards |= cards >> 2;
    return (cards & kFirstCardsOfMonths) * 0xF;
}

// The argument when a floor card of its month is among the cards; -1 otherwise. Bonus cards have
// no month to share, so they never pass.
int floorCheck(const Game& game, int card, CardMask cards) {
    const CardMask floor = game.Cards.At(OnFloor) & kMonthCardMask;
    return (floor & Card_MonthMask(card) & cards) != 0 ? card : -1;
}

// The lowest card of the mask; -1 when it is empty.
int lowestOf(CardMask cards) {
    return cards == 0 ? -1 : std::countr_zero(cards);
}

bool isUser(const Game& game, int player) {
    return game.Players[static_cast<std::size_t>(player)].Name == game.Account.Name;
}

bool hasPlaceholder(const Game& game, int player) {
    const auto& placeholders = player == kUser ? game.window.폭탄패 : game.window.폭탄패1;
    for (const PictureControl& placeholder : placeholders) {
        if (!placeholder.Tag.empty() && placeholder.Tag != "101") {
            return true;
        }
    }
    return false;
}

// The first of the cards that is one (not -1), in the order given; -1 when none is.
template <typename... Cards>
int firstNamed(Cards... cards) {
    int named = -1;
    ((named = named == -1 ? cards : named), ...);
    return named;
}

int lowestHandCard(const Game& game, int player) {
    return lowestOf(game.Cards.At(player) & kMonthCardMask);
}

}  // namespace

bool Check_MatchesFloor(const Game& game, int card) {
    return floorCheck(game, card, kMonthCardMask) != -1;
}

int Check_FloorGwang(const Game& game, int card) {
    return floorCheck(game, card, kindMasks(game).gwang);
}

int Check_FloorYeol(const Game& game, int card) {
    return floorCheck(game, card, kindMasks(game).yeol);
}

int Check_FloorTti(const Game& game, int card) {
    return floorCheck(game, card, kindMasks(game).tti);
}

int Check_FloorPi(const Game& game, int card) {
    return floorCheck(game, card, kindMasks(game).pi);
}

int Check_FloorDoublePi(const Game& game, int card) {
    return floorCheck(game, card, kDoublePiCards);
}

int Check_BonusInHand(const Game& game, int player) {
    const CardMask inPlay = Cards_Below(game.GameInfo.CardCount) & ~kMonthCardMask;
    return lowestOf(game.Cards.At(player) & inPlay);
}

int Robot_ChooseCard(const Game& game, int player) {
    if (isUser(game, player)) {
        // A user who lets the turn run out plays the lowest month card; with only bonus cards
        // left, the lowest of those; with an empty hand, a bomb placeholder (-1).
        const int card = lowestHandCard(game, player);
        return card != -1 ? card : Check_BonusInHand(game, player);
    }
    return Robot_ChooseCardByRules(game, player);
}

int Robot_ChooseCardByRules(const Game& game, int player) {
    // Each capture goes to the lowest hand card whose month shows a floor card of that kind: the
    // floor's cards of each kind spread to their whole months, met with the hand.
    const CardMask hand = game.Cards.At(player) & kMonthCardMask;
    const CardMask floor = game.Cards.At(OnFloor);
    const KindMasks kinds = kindMasks(game);
    const auto capturing = [&](CardMask kindCards) {
        return lowestOf(hand & wholeMonths(floor & kindCards));
    };
    const int doublePi = capturing(kDoublePiCards), gwang = capturing(kinds.gwang),
              yeol = capturing(kinds.yeol), tti = capturing(kinds.tti), pi = capturing(kinds.pi);
    const int bonus = Check_BonusInHand(game, player);

    // A bonus card goes before any capture of a double-pi-class card or of a pi.
    if (bonus != -1 && (doublePi != -1 || pi != -1)) {
        return bonus;
    }
    if (const int named = firstNamed(doublePi, gwang, bonus, pi, tti, yeol); named != -1) {
        return named;
    }
    if (hasPlaceholder(game, player)) {
        return -1;
    }
    // An empty hand with no placeholder left also answers -1: there is no card to name.
    return lowestOf(hand);
}

}  // namespace matgo
