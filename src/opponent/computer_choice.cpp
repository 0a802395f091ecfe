#include "opponent/computer_choice.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/card_list.h"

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

constexpr unsigned kGwangBit = 1;
constexpr unsigned kYeolBit = 2;
constexpr unsigned kTtiBit = 4;
constexpr unsigned kPiBit = 8;
constexpr unsigned kDoublePiBit = 16;

// The floor tests a card of this kind and subtype passes.
unsigned kindBit(const CardInfo& info) {
    unsigned bits = info.Subtype == DoublePi ? kDoublePiBit : 0;
    switch (info.Kind) {
        case Gwang:
            return bits | kGwangBit;
        case Yeol:
            return bits | kYeolBit;
        case Tti:
            return bits | kTtiBit;
        case Pi:
            return bits | kPiBit;
        default:
            return bits;
    }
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
    // What each month shows on the floor and which month cards the player holds, gathered in one
    // pass: the five captures below then cost one look per hand card instead of a floor scan each.
    std::array<unsigned, 13> floorKinds{};
    BasicCardList<kMonthCards> hand;
    for (int c = 0; c < kMonthCards; ++c) {
        const CardInfo& info = cardAt(game, c);
        if (info.Location == OnFloor) {
            floorKinds[static_cast<std::size_t>(info.Month)] |= kindBit(info);
        } else if (info.Location == player) {
            hand.push(c);
        }
    }
    // Each capture goes to the lowest hand card that makes it.
    int doublePi = -1, gwang = -1, yeol = -1, tti = -1, pi = -1;
    for (int i = hand.size() - 1; i >= 0; --i) {
        const int c = hand[i];
        const unsigned kinds = floorKinds[static_cast<std::size_t>(cardAt(game, c).Month)];
        doublePi = (kinds & kDoublePiBit) != 0 ? c : doublePi;
        gwang = (kinds & kGwangBit) != 0 ? c : gwang;
        yeol = (kinds & kYeolBit) != 0 ? c : yeol;
        tti = (kinds & kTtiBit) != 0 ? c : tti;
        pi = (kinds & kPiBit) != 0 ? c : pi;
    }
    const int bonus = Check_BonusInHand(game, player);

    // A bonus card goes before any capture of a double-pi-class card or of a pi.
    if (bonus != -1 && (doublePi != -1 || pi != -1)) {
        return bonus;
    }
    for (const int candidate : std::array{doublePi, gwang, bonus, pi, tti, yeol}) {
        if (candidate != -1) {
            return candidate;
        }
    }
    if (hasPlaceholder(game, player)) {
        return -1;
    }
    // An empty hand with no placeholder left also answers -1: there is no card to name.
    return lowestHandCard(game, player);
}

}  // namespace matgo
