#include "engine/floor_and_hand.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/card_list.h"
#include "engine/table_access.h"
#include "engine/wait_and_players.h"
#include "opponent/board_drawing.h"

namespace matgo {

namespace {

constexpr int kShakeCandidate = 1;
constexpr int kShakeDecisionPending = 3;

// The cards in play of the card's month that lie on the floor.
CardMask floorCardsOfMonth(const Game& game, int card) {
    return game.Cards.At(OnFloor) & Card_MonthMask(card) & Cards_Below(CardsInPlay(game));
}

// Mark 1 on every card of a month the held cards hold three or more of.
void markTriples(Game& game, CardMask held) {
    // A count of 3 or 4 plus one sets the third bit of its month's four, which is then spread
    // over all four.
    const CardMask counts = Cards_CountByMonth(held);
    const CardMask triples = (((counts + kFirstCardsOfMonths) >> 2) & kFirstCardsOfMonths) * 0xF;
    for (const int card : CardsOf(held & triples)) {
        CardAt(game, card).Mark = kShakeCandidate;
    }
}

// Lays the card in the hand slot and moves its image there. Returns the card's bit when it counts
// for a triple: a card waiting for a shake or bomb decision (Mark 3) does not, so a triple already
// being played is not offered again.
CardMask layCard(Game& game, PlayerBoard& board, std::size_t slot, int card) {
    board.Hand[slot] = static_cast<std::int16_t>(card);
    const BoardPoint at = board.HandPos[slot];
    Card_Place(game, card, at.x, at.y, false);
    return CardAt(game, card).Mark != kShakeDecisionPending ? Card_Bit(card) : 0;
}

// Empties the hand slots from the given one on.
void clearHandFrom(PlayerBoard& board, std::size_t slot) {
    std::fill(board.Hand.begin() + static_cast<std::ptrdiff_t>(slot), board.Hand.end(), -1);
}

void slideSteps(Game& game, PictureControl& image, int dx, int dy) {
    if (game.SlideStepSeconds <= 0.0f) {
        // On virtual time the intermediate positions are never seen: one pass of events suffices.
        game.platform.loop.processEvents();
        return;
    }
    const int startLeft = image.Left;
    const int startTop = image.Top;
    const int steps = game.CardSpeed;
    for (int step = 1; step <= steps; ++step) {
        image.move(startLeft + dx * step / steps, startTop + dy * step / steps);
        Util_Wait(game, game.SlideStepSeconds);
    }
}

bool isGwang(const Game& game, int card) {
    return CardAt(game, card).Kind == Gwang;
}

bool isDoublePi(const Game& game, int card) {
    return CardAt(game, card).Subtype == DoublePi;
}

// On its first turn the computer goes for a double pi first, then a gwang; 0 when no rule applies.
int firstTurnChoice(const Game& game, int cardA, int cardB) {
    if (isGwang(game, cardA) && isDoublePi(game, cardB)) {
        return cardB;
    }
    if (isGwang(game, cardB) && isDoublePi(game, cardA)) {
        return cardA;
    }
    if (isGwang(game, cardA)) {
        return cardA;
    }
    if (isGwang(game, cardB)) {
        return cardB;
    }
    if (isDoublePi(game, cardB)) {
        return cardB;
    }
    if (isDoublePi(game, cardA)) {
        return cardA;
    }
    return -1;
}

// The September ribbon, the rain gwang and the December ribbon.
bool isPreferredCard(int card) {
    return card == 33 || card == 44 || card == 46;
}

}  // namespace

FloorMatch Floor_MatchInfo(const Game& game, int card) {
    FloorMatch match;
    for (const int other : CardsOf(floorCardsOfMonth(game, card))) {
        const CardInfo& info = CardAt(game, other);
        if (info.Slot != -1) {
            ++match.count;
            match.slot = info.Slot;
        }
    }
    if (match.count == 0) {
        match.slot = Floor_FreeSlot(game);
    }
    return match;
}

CardList Floor_MonthCards(const Game& game, int card) {
    CardList list;
    for (const int other : CardsOf(floorCardsOfMonth(game, card))) {
        if (CardAt(game, other).Slot != -1) {
            list.push(other);
        }
    }
    return list;
}

int Floor_FreeSlot(const Game& game) {
    for (int slot = 0; slot < kFloorSlots; ++slot) {
        if (game.FloorSlots[static_cast<std::size_t>(slot)].Occupied == 0) {
            return slot;
        }
    }
    return 0;
}

void Floor_RefreshSlots(Game& game) {
    std::array<bool, kFloorSlots> holdsCard{};
    for (const int card : CardsOf(game.Cards.At(OnFloor) & Cards_Below(CardsInPlay(game)))) {
        const int slot = CardAt(game, card).Slot;
        if (slot >= 0 && slot < kFloorSlots) {
            holdsCard[static_cast<std::size_t>(slot)] = true;
        }
    }
    for (int slot = 0; slot < kFloorSlots; ++slot) {
        if (!holdsCard[static_cast<std::size_t>(slot)]) {
            SlotAt(game, slot).Occupied = 0;
        }
    }
}

int Stock_Take(Game& game, bool remove) {
    auto& stock = game.Stock;
    for (auto entry = static_cast<std::size_t>(game.StockTop); entry < stock.size(); ++entry) {
        const int card = stock[entry];
        if (card != -1) {
            if (remove) {
                stock[entry] = -1;
                ++entry;
            }
            game.StockTop = static_cast<std::int16_t>(entry);
            return card;
        }
    }
    game.StockTop = static_cast<std::int16_t>(stock.size());
    return -1;
}

void Stock_Reset(Game& game) {
    game.Stock.fill(-1);
    game.StockTop = 0;
}

void Card_AnimateShown(Game& game, int card, int fromX, int fromY, int toX, int toY, bool showFace,
                       int width, int height, int power) {
    PictureControl& image = CardImage(game, card);
    if (power > kCardPowerThreshold) {
        const int grownWidth = image.Width + power;
        const int grownHeight = grownWidth * kCardHeight / kCardWidth;
        image.move(image.Left - (grownWidth - kCardWidth) / 2,
                   image.Top - (grownHeight - kCardHeight) / 2, grownWidth, grownHeight);
        Card_DrawPowered(game, card, grownWidth, grownHeight);
        Util_Wait(game, 0.5f);
    }
    image.Visible = true;
    // Only the window's drawing reads the stacking order.
    if (game.Presenting) {
        game.window.zOrder.bringToFront(image);
    }

    const int dx = toX - fromX;
    const int dy = toY - fromY;
    if (dx == 0 && dy == 0) {
        return;
    }
    // A speed of 0 (or less) has no steps to divide the way into: the card lands at once.
    if (game.CardSpeed > 0) {
        slideSteps(game, image, dx, dy);
    }
    image.move(toX, toY, width, height);
    // A face shown is a picture, the stacking order and the visibility; unwatched, only the last.
    const bool faceUp = showFace || power > kCardPowerThreshold;
    if (game.Presenting) {
        game.window.zOrder.bringToFront(image);
        if (faceUp) {
            Card_ShowFace(game, card);
        }
    } else if (faceUp) {
        image.Visible = true;
    }
}

void Hand_SortUser(Game& game) {
    // The hand's cards from the lowest up, no more than it has slots: those beyond are left out.
    PlayerBoard& board = BoardOf(game, kUser);
    CardMask held = 0;
    std::size_t laid = 0;
    for (const int card : CardsOf(game.Cards.At(kUser) & Cards_Below(CardsInPlay(game)))) {
        if (laid == board.Hand.size()) {
            break;
        }
        held |= layCard(game, board, laid++, card);
    }
    clearHandFrom(board, laid);
    markTriples(game, held);
}

void Hand_Compact(Game& game, int player) {
    // Closed up in place: a card only ever moves to a slot at or before its own.
    PlayerBoard& board = BoardOf(game, player);
    const CardMask inHand = game.Cards.At(player);
    CardMask held = 0;
    std::size_t laid = 0;
    for (std::size_t slot = 0; slot < board.Hand.size(); ++slot) {
        const int card = board.Hand[slot];
        if (card >= 0 && (inHand & Card_Bit(card)) != 0) {
            held |= layCard(game, board, laid++, card);
        }
    }
    clearHandFrom(board, laid);
    markTriples(game, held);
}

const std::string& Player_OtherName(const Game& game, int player) {
    return PlayerAt(game, player == kUser ? kComputer : kUser).Name;
}

int Robot_ChooseFloorCard(Game& game, int player, int cardA, int cardB) {
    const PlayerState& robot = PlayerAt(game, player);
    if (robot.TurnCount == 1) {
        const int choice = firstTurnChoice(game, cardA, cardB);
        if (choice >= 0) {
            return choice;
        }
    }
    Util_Wait(game, 1.0f);
    if (isPreferredCard(cardA)) {
        return cardA;
    }
    if (isPreferredCard(cardB)) {
        return cardB;
    }
    Util_Wait(game, 1.0f);
    if (robot.GwangPoints == 4) {
        if (isGwang(game, cardA)) {
            return cardA;
        }
        if (isGwang(game, cardB)) {
            return cardB;
        }
    }
    if (robot.YeolCount >= 7) {
        if (CardAt(game, cardA).Kind == Yeol) {
            return cardA;
        }
        if (CardAt(game, cardB).Kind == Yeol) {
            return cardB;
        }
    }
    return cardA;
}

}  // namespace matgo
