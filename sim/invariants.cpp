#include "sim/invariants.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "scoring/bcals/bcals.h"

namespace matgo::sim {

namespace {

// The cards met in the tables so far; a card met a second time shows in twice.
struct Places {
    CardMask once = 0;
    CardMask twice = 0;

    void add(int card) {
        twice |= once & Card_Bit(card);
        once |= Card_Bit(card);
    }
};

std::string cardText(int card) {
    return "card " + std::to_string(card);
}

// Every entry of the stock table before the given one holds -1.
bool takenBefore(const Game& game, int end) {
    static constexpr auto kTaken = [] {
        std::array<std::int16_t, kStockEntries> taken{};
        taken.fill(-1);
        return taken;
    }();
    return std::memcmp(game.Stock.data(), kTaken.data(),
                       static_cast<std::size_t>(end) * sizeof(std::int16_t)) == 0;
}

void countStock(const Game& game, Places& seen, std::vector<std::string>& faults) {
    // The entries before the top are all taken in a sound stock: one comparison passes them, and
    // only a stock that fails it is read from its start.
    const int top = std::max(0, std::min<int>(game.StockTop, game.GameInfo.CardCount));
    for (int i = takenBefore(game, top) ? top : 0; i < game.GameInfo.CardCount; ++i) {
        const int card = game.Stock[static_cast<std::size_t>(i)];
        if (card < 0) {
            continue;
        }
        if (i < game.StockTop) {
            faults.push_back(cardText(card) + " is in the stock table before its top");
        }
        seen.add(card);
        if (game.Cards[static_cast<std::size_t>(card)].Location != InStock) {
            faults.push_back(cardText(card) + " is in the stock table but not located there");
        }
    }
}

void countHands(const Game& game, Places& seen) {
    for (int player = 0; player < kPlayers; ++player) {
        const auto& hand = game.Boards[static_cast<std::size_t>(
                                           game.Players[static_cast<std::size_t>(player)].IsUser)]
                               .Hand;
        // A card played this turn keeps its old slot until the hand is laid out again, so the
        // slots count only for the cards that are still in the hand.
        for (const auto card : hand) {
            if (card >= 0 && game.Cards[static_cast<std::size_t>(card)].Location == player) {
                seen.add(card);
            }
        }
    }
}

using PileRow = std::array<std::int16_t, kPileRowCapacity>;

// Every entry of the row from the first given on holds -1.
bool emptyFrom(const PileRow& row, int first) {
    static constexpr PileRow kEmpty = [] {
        PileRow empty{};
        empty.fill(-1);
        return empty;
    }();
    const auto entries = static_cast<std::size_t>(kPileRowCapacity - first);
    return std::memcmp(&row[static_cast<std::size_t>(first)], kEmpty.data(),
                       entries * sizeof(std::int16_t)) == 0;
}

void countPiles(const Game& game, Places& seen, std::vector<std::string>& faults) {
    for (int player = 0; player < kPlayers; ++player) {
        const PlayerBoard& board = game.Boards[static_cast<std::size_t>(
            game.Players[static_cast<std::size_t>(player)].IsUser)];
        if (board.Tally != PileTally_OfRows(game, player)) {
            faults.push_back("the score's tally of player " + std::to_string(player) +
                             " disagrees with its pile rows");
        }
        for (int kind = Gwang; kind <= Pi; ++kind) {
            const auto& row = board.CapturedPile[static_cast<std::size_t>(kind)];
            // The entries up to the count hold the row's cards; those beyond must all be empty.
            const int count = std::clamp<int>(board.PileCount[static_cast<std::size_t>(kind)], 0,
                                              kPileRowCapacity);
            for (int entry = 0; entry < count; ++entry) {
                const int card = row[static_cast<std::size_t>(entry)];
                if (card < 0) {
                    faults.push_back("a hole in pile row " + std::to_string(kind) + " of player " +
                                     std::to_string(player));
                    continue;
                }
                seen.add(card);
                const CardInfo& info = game.Cards[static_cast<std::size_t>(card)];
                if (info.Location != 10 + player || info.Kind != kind) {
                    faults.push_back(cardText(card) + " is in pile row " + std::to_string(kind) +
                                     " of player " + std::to_string(player) +
                                     " but its location or kind disagrees");
                }
            }
            if (!emptyFrom(row, count)) {
                for (int entry = count; entry < kPileRowCapacity; ++entry) {
                    const int card = row[static_cast<std::size_t>(entry)];
                    if (card >= 0) {
                        faults.push_back(cardText(card) + " lies beyond the count of its pile row");
                    }
                }
            }
        }
    }
}

void checkFloor(const Game& game, Places& seen, std::vector<std::string>& faults) {
    for (const int card : CardsOf(game.Cards.At(OnFloor) & Cards_Below(game.GameInfo.CardCount))) {
        const CardInfo& info = game.Cards[static_cast<std::size_t>(card)];
        seen.add(card);
        if (info.Slot < 0 || info.Slot >= kFloorSlots ||
            game.FloorSlots[static_cast<std::size_t>(info.Slot)].Occupied != 1) {
            faults.push_back(cardText(card) + " is on the floor outside an occupied slot");
        }
    }
}

// The table's masks of the cards at each location must agree with the records: each card in the
// mask of its own location, and the masks together holding every card once.
void checkLocationMasks(const Game& game, std::vector<std::string>& faults) {
    for (int card = 0; card < kCardTableSize; ++card) {
        const int location = game.Cards[static_cast<std::size_t>(card)].Location;
        if ((game.Cards.At(location) & Card_Bit(card)) == 0) {
            faults.push_back(cardText(card) + " is missing from the mask of its location " +
                             std::to_string(location));
        }
    }
    CardMask all = 0;
    int counted = 0;
    for (const int location :
         {InStock, InUserHand, InComputerHand, OnFloor, InUserPile, InComputerPile}) {
        all |= game.Cards.At(location);
        counted += std::popcount(game.Cards.At(location));
    }
    if (all != Cards_Below(kCardTableSize) || counted != kCardTableSize) {
        faults.push_back("the location masks do not hold every card exactly once");
    }
}

// How far a plain amount moved from its value before; nothing when either is not plain.
std::optional<std::int64_t> movedBy(std::string_view now, std::string_view before) {
    const std::optional<std::int64_t> after = BCals_PlainAmount(now);
    const std::optional<std::int64_t> earlier = BCals_PlainAmount(before);
    if (!after || !earlier) {
        return std::nullopt;
    }
    return *after - *earlier;
}

// The money and counter checks on amounts that fit in 64 bits, as every hand of the simulator has
// them: true when they all hold. False also for amounts too long to read here, which the checks
// in decimal text then decide, as they word any fault.
bool moneyAndCountersHold(const Game& game, const HandBaseline& before) {
    const PlayerState& user = game.Players[kUser];
    const PlayerState& computer = game.Players[kComputer];
    const std::optional<std::int64_t> userGain = movedBy(user.Money, before.userMoney);
    const std::optional<std::int64_t> computerGain = movedBy(computer.Money, before.computerMoney);
    if (!userGain || !computerGain || *userGain + *computerGain != 0 ||
        user.Money.starts_with('-') || computer.Money.starts_with('-')) {
        return false;
    }
    const std::optional<std::int64_t> wins = movedBy(user.Wins, before.userWins);
    const std::optional<std::int64_t> losses = movedBy(user.Losses, before.userLosses);
    const std::optional<std::int64_t> draws = movedBy(user.Draws, before.userDraws);
    if (!wins || !losses || !draws || *wins < 0 || *losses < 0 || *draws < 0 ||
        *wins + *losses + *draws != 1) {
        return false;
    }
    const std::array<char, 3> moved{static_cast<char>('0' + *wins),
                                    static_cast<char>('0' + *losses),
                                    static_cast<char>('0' + *draws)};
    const std::string computerMoved = computer.Losses + computer.Wins + computer.Draws;
    return computerMoved == std::string_view(moved.data(), moved.size());
}

}  // namespace

HandBaseline Baseline_Take(const Game& game) {
    const PlayerState& user = game.Players[kUser];
    return {user.Money, "1000000", user.Wins, user.Losses, user.Draws};
}

std::vector<std::string> CheckCardPlaces(const Game& game) {
    std::vector<std::string> faults;
    Places seen{};
    countStock(game, seen, faults);
    countHands(game, seen);
    countPiles(game, seen, faults);
    checkFloor(game, seen, faults);
    checkLocationMasks(game, faults);
    const CardMask inPlay = Cards_Below(game.GameInfo.CardCount);
    for (const int card : CardsOf(seen.twice)) {
        faults.push_back(cardText(card) + " is in more than one place");
    }
    for (const int card : CardsOf(inPlay & ~seen.once)) {
        faults.push_back(cardText(card) + " is in play but in no place");
    }
    for (const int card : CardsOf(seen.once & ~inPlay)) {
        faults.push_back(cardText(card) + " is out of play but in a place");
    }
    return faults;
}

std::vector<std::string> CheckMoneyAndCounters(const Game& game, const HandBaseline& before) {
    if (moneyAndCountersHold(game, before)) {
        return {};
    }
    std::vector<std::string> faults;
    const PlayerState& user = game.Players[kUser];
    const PlayerState& computer = game.Players[kComputer];
    const std::string userGain = BCals_Subtract(user.Money, before.userMoney);
    const std::string computerGain = BCals_Subtract(computer.Money, before.computerMoney);
    if (BCals_Add(userGain, computerGain) != "0") {
        faults.push_back("money was not conserved: the user gained " + userGain +
                         ", the computer " + computerGain);
    }
    for (const PlayerState* player : {&user, &computer}) {
        if (!player->Money.empty() && player->Money.front() == '-') {
            faults.push_back(player->Name + " has a negative balance " + player->Money);
        }
    }
    const std::string wins = BCals_Subtract(user.Wins, before.userWins);
    const std::string losses = BCals_Subtract(user.Losses, before.userLosses);
    const std::string draws = BCals_Subtract(user.Draws, before.userDraws);
    const std::string moved = wins + losses + draws;
    const std::string computerMoved = computer.Losses + computer.Wins + computer.Draws;
    if ((moved != "100" && moved != "010" && moved != "001") || moved != computerMoved) {
        faults.push_back("the record counters moved by user W/L/D " + moved + ", computer L/W/D " +
                         computerMoved);
    }
    return faults;
}

}  // namespace matgo::sim
