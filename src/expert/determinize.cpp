/*
 * Reads the cards a seat cannot see, with the deal-order places they were dealt from, and rewrites
 * those places with a seeded shuffle of that set. A deal order holds two decimal digits per card,
 * and both the reading and the rewriting work place by place on that layout.
 */
#include "expert/determinize.h"

namespace matgo {

namespace {

int cardAt(std::string_view order, std::size_t place) {
    // Card 37 is stored as '3' then '7', so place p covers characters 2p and 2p+1.
    return (order[2 * place] - '0') * 10 + (order[2 * place + 1] - '0');
}

CardMask unseenBy(int seat, const Game& game) {
    return game.Cards.At(seat == kComputer ? InUserHand : InComputerHand) | game.Cards.At(InStock);
}

}  // namespace

UnseenCards Unseen_Read(const Game& game, std::string_view dealOrder, int seat) {
    UnseenCards unseen;
    const std::size_t count = dealOrder.size() / 2;
    const CardMask hidden = unseenBy(seat, game);
    // Only cards below the deal's length are in play, and the set comes out in card order wherever
    // those cards lie.
    for (const int card : CardsOf(hidden & Cards_Below(static_cast<int>(count)))) {
        unseen.cards.push_back(static_cast<std::int16_t>(card));
    }
    for (std::size_t place = 0; place < count; ++place) {
        const int card = cardAt(dealOrder, place);
        if ((hidden & Card_Bit(card)) != 0) {
            unseen.places.push_back(static_cast<std::int16_t>(place));
        }
    }
    return unseen;
}

std::string Deal_Determinize(std::string_view dealOrder, const UnseenCards& unseen,
                             Random& random) {
    std::vector<std::int16_t> cards = unseen.cards;
    // Fisher-Yates from the back: for i = 3, pick lies in 0..2 and is swapped into slot 2.
    for (std::size_t i = cards.size(); i > 1; --i) {
        const auto pick = static_cast<std::size_t>(random.next() % i);
        std::swap(cards[i - 1], cards[pick]);
    }
    std::string order(dealOrder);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const auto place = static_cast<std::size_t>(unseen.places[i]);
        order[2 * place] = static_cast<char>('0' + cards[i] / 10);
        order[2 * place + 1] = static_cast<char>('0' + cards[i] % 10);
    }
    return order;
}

}  // namespace matgo
