#include "expert/determinize.h"

namespace matgo {

namespace {

int cardAt(std::string_view order, std::size_t place) {
    return (order[2 * place] - '0') * 10 + (order[2 * place + 1] - '0');
}

bool unseenBy(int seat, const CardInfo& info) {
    return info.Location == (seat == kComputer ? InUserHand : InComputerHand) ||
           info.Location == InStock;
}

}  // namespace

UnseenCards Unseen_Read(const Game& game, std::string_view dealOrder, int seat) {
    UnseenCards unseen;
    const std::size_t count = dealOrder.size() / 2;
    for (int card = 0; card < static_cast<int>(count); ++card) {
        if (unseenBy(seat, game.Cards[static_cast<std::size_t>(card)])) {
            unseen.cards.push_back(static_cast<std::int16_t>(card));
        }
    }
    for (std::size_t place = 0; place < count; ++place) {
        const int card = cardAt(dealOrder, place);
        if (unseenBy(seat, game.Cards[static_cast<std::size_t>(card)])) {
            unseen.places.push_back(static_cast<std::int16_t>(place));
        }
    }
    return unseen;
}

std::string Deal_Determinize(std::string_view dealOrder, const UnseenCards& unseen,
                             Random& random) {
    std::vector<std::int16_t> cards = unseen.cards;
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
