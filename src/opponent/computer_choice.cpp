#include "opponent/computer_choice.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>

namespace matgo {

namespace {

const CardInfo& cardAt(const Game& game, int card) {
    return game.Cards[static_cast<std::size_t>(card)];
}

// The argument when a floor card (0..47) of its month passes the test; -1 otherwise.
template <typename Test>
int floorCheck(const Game& game, int card, Test passes) {
    const int month = cardAt(game, card).Month;
    const CardRange range = Card_MonthRange(card);
    for (int c = range.first; c < std::min(range.end, kMonthCards); ++c) {
        const CardInfo& info = cardAt(game, c);
        if (info.Location == OnFloor && info.Month == month && passes(info)) {
            return card;
        }
    }
    return -1;
}

using FloorCheck = int (*)(const Game&, int);

// The floor tests, each a bit of a month's kinds on the floor.
constexpr std::size_t kGwangIndex = 0;
constexpr std::size_t kYeolIndex = 1;
constexpr std::size_t kTtiIndex = 2;
constexpr std::size_t kPiIndex = 3;
constexpr std::size_t kDoublePiIndex = 4;
constexpr std::size_t kKindBits = 5;
constexpr unsigned kGwangBit = 1u << kGwangIndex;
constexpr unsigned kYeolBit = 1u << kYeolIndex;
constexpr unsigned kTtiBit = 1u << kTtiIndex;
constexpr unsigned kPiBit = 1u << kPiIndex;
constexpr unsigned kDoublePiBit = 1u << kDoublePiIndex;

// The floor test of each kind, by CardKind.
constexpr std::array<unsigned, 5> kKindTests{0, kGwangBit, kYeolBit, kTtiBit, kPiBit};

// The floor tests a card of this kind and subtype passes.
unsigned kindBit(const CardInfo& info) {
    const unsigned bits = info.Subtype == DoublePi ? kDoublePiBit : 0;
    const auto kind = static_cast<std::size_t>(info.Kind);
    return kind < kKindTests.size() ? bits | kKindTests[kind] : bits;
}

// The lowest month card in the player's hand that the check accepts; -1 when none does.
int firstInHand(const Game& game, int player, FloorCheck check) {
    for (int c = 0; c < kMonthCards; ++c) {
        if (cardAt(game, c).Location == player && (check == nullptr || check(game, c) != -1)) {
            return c;
        }
    }
    return -1;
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
    return firstInHand(game, player, nullptr);
}

}  // namespace

bool Check_MatchesFloor(const Game& game, int card) {
    return floorCheck(game, card, [](const CardInfo&) { return true; }) != -1;
}

int Check_FloorGwang(const Game& game, int card) {
    return floorCheck(game, card, [](const CardInfo& info) { return info.Kind == Gwang; });
}

int Check_FloorYeol(const Game& game, int card) {
    return floorCheck(game, card, [](const CardInfo& info) { return info.Kind == Yeol; });
}

int Check_FloorTti(const Game& game, int card) {
    return floorCheck(game, card, [](const CardInfo& info) { return info.Kind == Tti; });
}

int Check_FloorPi(const Game& game, int card) {
    return floorCheck(game, card, [](const CardInfo& info) { return info.Kind == Pi; });
}

int Check_FloorDoublePi(const Game& game, int card) {
    return floorCheck(game, card, [](const CardInfo& info) { return info.Subtype == DoublePi; });
}

int Check_BonusInHand(const Game& game, int player) {
    for (int c = kFirstBonusCard; c < game.GameInfo.CardCount && c < kCardTableSize; ++c) {
        if (cardAt(game, c).Location == player) {
            return c;
        }
    }
    return -1;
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
    // Each capture goes to the lowest hand card that makes it. The cards of a month share what
    // the floor shows of it, so only the player's lowest card of each month can be that card,
    // and months come in card order: one pass over the month cards, a month at a time, decides.
    std::array<int, kKindBits> firstOfKind{-1, -1, -1, -1, -1};
    unsigned kindsSeen = 0;
    int lowest = -1;
    for (int first = 0; first < kMonthCards; first += 4) {
        unsigned kinds = 0;
        int held = -1;
        // The month's four cards written out, highest first, so that the lowest held stays.
        const auto look = [&](int c) {
            const CardInfo& info = cardAt(game, c);
            if (info.Location == OnFloor) {
                kinds |= kindBit(info);
            } else if (info.Location == player) {
                held = c;
            }
        };
        look(first + 3);
        look(first + 2);
        look(first + 1);
        look(first);
        if (held == -1) {
            continue;
        }
        lowest = lowest == -1 ? held : lowest;
        for (unsigned fresh = kinds & ~kindsSeen; fresh != 0; fresh &= fresh - 1) {
            firstOfKind[static_cast<std::size_t>(std::countr_zero(fresh))] = held;
        }
        kindsSeen |= kinds;
    }
    const int doublePi = firstOfKind[kDoublePiIndex], gwang = firstOfKind[kGwangIndex],
              yeol = firstOfKind[kYeolIndex], tti = firstOfKind[kTtiIndex],
              pi = firstOfKind[kPiIndex];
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
    return lowest;
}

}  // namespace matgo
