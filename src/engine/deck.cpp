/*
 * Makes, checks and deals deal orders, which are texts of two decimal digits per card.
 * Deck_Shuffle draws a random order of the cards in play, and DealOrder_IsValid checks such a
 * text. Deck_Deal expects an order that DealOrder_IsValid has already accepted. It loads that
 * order into the stock, then moves the first 28 entries out in six runs: floor four, second player
 * five, seon five, done twice.
 */
#include "engine/deck.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "engine/floor_and_hand.h"
#include "engine/table_access.h"
#include "engine/wait_and_players.h"

namespace matgo {

namespace {

// The cards the six deal runs take from the stock: (4 + 5 + 5) * 2 = 28.
constexpr int kDealtCards = 28;

int twoDigits(std::string_view order, int index) {
    const char tens = order[static_cast<std::size_t>(2 * index)];
    const char units = order[static_cast<std::size_t>(2 * index + 1)];
    // Entry index as a number, for example index 1 of "0712" is 12; it does no digit check of its
    // own.
    return (tens - '0') * 10 + (units - '0');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A deal order writes every card as two digits, so it holds at most a hundred cards.
constexpr int kMostOrderedCards = 100;

// Every card's number as its two digits, so that a deal order is written without a division.
constexpr std::array<char, 2 * kMostOrderedCards> kTwoDigits = [] {
    std::array<char, 2 * kMostOrderedCards> digits{};
    for (std::size_t card = 0; card < kMostOrderedCards; ++card) {
        // Card 37 fills positions 74 and 75 with '3' and '7'.
        digits[2 * card] = static_cast<char>('0' + card / 10);
        digits[2 * card + 1] = static_cast<char>('0' + card % 10);
    }
    return digits;
}();

enum class DealTarget { Floor, Second, Seon };

struct DealRun {
    int firstPosition;
    int cards;
    DealTarget target;
    int firstSlot;  // floor slot or hand slot
};

// Together the runs take stock positions 0 to 27 and fill floor slots 0 to 7 and hand slots 0 to 9
// of each player, with the second player dealt before seon in each round.
constexpr std::array<DealRun, 6> kDealRuns{{
    {0, 4, DealTarget::Floor, 0},
    {4, 5, DealTarget::Second, 0},
    {9, 5, DealTarget::Seon, 0},
    {14, 4, DealTarget::Floor, 4},
    {18, 5, DealTarget::Second, 5},
    {23, 5, DealTarget::Seon, 5},
}};

}  // namespace

std::string Deck_Shuffle(Game& game) {
    // The cap of 100 keeps the pool and kTwoDigits in range; the order's length is 2 * cards.
    const int cards = std::min(kMonthCards + game.GameInfo.ServicePiCount, kMostOrderedCards);
    std::array<std::int8_t, kMostOrderedCards> pool{};
    for (int i = 0; i < cards; ++i) {
        pool[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(i);
    }
    game.random.reseed(game.platform.clock.randomSeed());
    std::string order(static_cast<std::size_t>(2 * cards), '0');
    char* digits = order.data();
    // The pick at step i comes from positions 0 .. i - 1 only; the card at i then fills the gap.
    for (int i = cards - 1; i >= 0; --i) {
        // On the last step i is 0, so the pick is 0, the one card left.
        const auto pick = static_cast<std::size_t>(static_cast<double>(i) * game.random.uniform());
        const auto card = static_cast<std::size_t>(pool[pick]);
        std::memcpy(digits, &kTwoDigits[2 * card], 2);
        digits += 2;
        // The card at i moves into the picked gap, so positions 0 to i - 1 hold exactly the cards
        // not yet written.
        pool[pick] = pool[static_cast<std::size_t>(i)];
    }
    return order;
}

void Deck_Deal(Game& game, int cardCount, std::string_view dealOrder) {
    Stock_Reset(game);
    game.DealOrder.fill(-1);
    game.Cards.ResetLocations();
    // Stock and DealOrder both get the full order, but only Stock has its dealt entries cleared
    // below.
    for (int i = 0; i < cardCount; ++i) {
        const auto card = static_cast<std::int16_t>(twoDigits(dealOrder, i));
        game.Stock[static_cast<std::size_t>(i)] = card;
        game.DealOrder[static_cast<std::size_t>(i)] = card;
    }
    const int seon = Player_ByOrder(game, 1);
    const int second = Player_ByOrder(game, 2);
    for (const DealRun& run : kDealRuns) {
        for (int i = 0; i < run.cards; ++i) {
            std::int16_t& entry = game.Stock[static_cast<std::size_t>(run.firstPosition + i)];
            CardInfo& info = CardAt(game, entry);
            const int slot = run.firstSlot + i;
            if (run.target == DealTarget::Floor) {
                game.Cards.SetLocation(entry, OnFloor);
                info.Slot = static_cast<std::int16_t>(slot);
            } else {
                const int player = run.target == DealTarget::Seon ? seon : second;
                // The player number itself is the hand location, so it has to be InUserHand or
                // InComputerHand.
                game.Cards.SetLocation(entry, player);
                BoardOf(game, player).Hand[static_cast<std::size_t>(slot)] = entry;
            }
            // Emptied to -1, so after the deal only stock positions from 28 on still hold cards.
            entry = -1;
        }
    }
}

bool DealOrder_IsValid(std::string_view dealOrder, int cardCount) {
    if (!DealOrder_CountIsValid(cardCount) ||
        dealOrder.size() != static_cast<std::size_t>(2 * cardCount)) {
        return false;
    }
    // Indexing with card is in range: card < cardCount <= 53 is checked first.
    std::array<bool, kCardTableSize> seen{};
    for (int i = 0; i < cardCount; ++i) {
        if (!isDigit(dealOrder[static_cast<std::size_t>(2 * i)]) ||
            !isDigit(dealOrder[static_cast<std::size_t>(2 * i + 1)])) {
            return false;
        }
        const int card = twoDigits(dealOrder, i);
        // Rejecting cards out of play and repeats, together with the length check, means every
        // card below cardCount appears exactly once.
        if (card >= cardCount || seen[static_cast<std::size_t>(card)]) {
            return false;
        }
        seen[static_cast<std::size_t>(card)] = true;
    }
    return true;
}

bool DealOrder_CountIsValid(int cardCount) {
    // From 28 to 53 cards, for example 48 plus up to five service pi.
    return cardCount >= kDealtCards && cardCount <= kCardTableSize;
}

}  // namespace matgo
