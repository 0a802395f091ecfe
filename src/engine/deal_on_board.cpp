#include "engine/deal_on_board.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>

#include "engine/captured_pile.h"
#include "engine/floor_and_hand.h"
#include "engine/hand_state.h"
#include "engine/table_access.h"
#include "engine/wait_and_players.h"
#include "media/play_sound.h"
#include "opponent/board_drawing.h"
#include "scoring/score_calculation.h"

namespace matgo {

namespace {

bool handStopped(const Game& game) {
    return HandState_Is(game.GameInfo, 'F');
}

// Pixels a card travels per step of the deal: a slower card speed takes smaller steps.
struct DealSteps {
    int floor;
    int hand;
};

DealSteps dealSteps(int cardSpeed) {
    if (cardSpeed <= 40) {
        return {40, 40};
    }
    if (cardSpeed <= 60) {
        return {30, 40};
    }
    if (cardSpeed <= 80) {
        return {30, 30};
    }
    if (cardSpeed <= 120) {
        return {20, 30};
    }
    if (cardSpeed <= 180) {
        return {10, 20};
    }
    return {10, 10};
}

struct Slide {
    int card;
    int toX;
    int toY;
};

// The slides of one pass, held inline: a pass deals at most five cards (a hand's half), and the
// deal makes six passes a hand.
class Slides {
  public:
    static constexpr int kCapacity = 5;

    Slides() = default;
    Slides(std::initializer_list<Slide> slides) {
        for (const Slide& slide : slides) {
            push(slide);
        }
    }
    void push(const Slide& slide) { slides_[static_cast<std::size_t>(count_++)] = slide; }
    const Slide* begin() const { return slides_.data(); }
    const Slide* end() const { return slides_.data() + count_; }

  private:
    std::array<Slide, kCapacity> slides_{};
    int count_ = 0;
};

// The cards of one deal pass slide together, each along its straight line: the longer axis by
// the step, the shorter one in proportion, until every card has covered its longer axis.
void slideTogether(Game& game, const Slides& slides, int step) {
    if (game.SlideStepSeconds <= 0.0f) {
        // On virtual time the intermediate positions are never seen: one pass of events suffices.
        game.platform.loop.processEvents();
    } else {
        for (int travelled = step;; travelled += step) {
            bool moving = false;
            for (const Slide& slide : slides) {
                const CardInfo& info = CardAt(game, slide.card);
                const int dx = slide.toX - info.X;
                const int dy = slide.toY - info.Y;
                const int length = std::max(std::abs(dx), std::abs(dy));
                if (travelled - step >= length) {
                    continue;
                }
                const int done = std::min(travelled, length);
                PictureControl& image = CardImage(game, slide.card);
                image.move(info.X + dx * done / length, info.Y + dy * done / length);
                game.window.zOrder.bringToFront(image);
                moving = true;
            }
            if (!moving) {
                break;
            }
            Util_Wait(game, game.SlideStepSeconds);
        }
    }
    for (const Slide& slide : slides) {
        Card_Place(game, slide.card, slide.toX, slide.toY, false);
    }
}

// A dealt card lands face up. Its face is a picture and the stacking order, which only the window
// reads: a game nobody watches only makes it visible.
void showDealtFace(Game& game, int card) {
    if (game.Presenting) {
        Card_ShowFace(game, card);
    } else {
        CardImage(game, card).Visible = true;
    }
}

constexpr int kFloorPassSlots = 4;

// The card lying in each slot of a floor pass, found in one look over the cards: the lowest card
// of a slot when two share it, -1 for an empty slot.
std::array<int, kFloorPassSlots> cardsInFloorSlots(const Game& game, int firstSlot) {
    std::array<int, kFloorPassSlots> cards;
    cards.fill(-1);
    for (const int card : CardsOf(game.Cards.At(OnFloor) & Cards_Below(CardsInPlay(game)))) {
        const int index = CardAt(game, card).Slot - firstSlot;
        if (index >= 0 && index < kFloorPassSlots && cards[static_cast<std::size_t>(index)] < 0) {
            cards[static_cast<std::size_t>(index)] = card;
        }
    }
    return cards;
}

void floorPass(Game& game, int firstSlot) {
    const std::array<int, kFloorPassSlots> cards = cardsInFloorSlots(game, firstSlot);
    Slides slides;
    for (int index = 0; index < kFloorPassSlots; ++index) {
        FloorSlotInfo& place = SlotAt(game, firstSlot + index);
        place.Occupied = 1;
        const int card = cards[static_cast<std::size_t>(index)];
        if (card >= 0) {
            slides.push({card, place.X, place.Y});
        }
    }
    slideTogether(game, slides, dealSteps(game.CardSpeed).floor);
    for (const Slide& slide : slides) {
        showDealtFace(game, slide.card);
    }
    소리_재생하기(game, "TUCK");
}

void handPass(Game& game, int player, int firstSlot, int lastSlot) {
    const PlayerBoard& board = BoardOf(game, player);
    Slides slides;
    for (int slot = firstSlot; slot <= lastSlot; ++slot) {
        const int card = board.Hand[static_cast<std::size_t>(slot)];
        if (card >= 0) {
            const BoardPoint at = board.HandPos[static_cast<std::size_t>(slot)];
            slides.push({card, at.x, at.y});
        }
    }
    slideTogether(game, slides, dealSteps(game.CardSpeed).hand);
    const bool user = IsUserPlayer(game, player);
    for (const Slide& slide : slides) {
        PictureControl& image = CardImage(game, slide.card);
        if (user) {
            image.Width = kCardWidth;
            image.Height = kCardHeight;
            showDealtFace(game, slide.card);
        } else {
            image.Width = kComputerCardWidth;
            image.Height = kComputerCardHeight;
        }
    }
    소리_재생하기(game, "TUCK");
}

// Bonus cards dealt to the floor belong to seon; each is replaced from the stock, and a
// replacement that is itself a bonus card goes the same way on the next round.
void giveFloorBonusCardsToSeon(Game& game, int seon) {
    for (;;) {
        int moved = 0;
        for (int card = kFirstBonusCard; card < CardsInPlay(game); ++card) {
            CardInfo& info = CardAt(game, card);
            if (info.Location != OnFloor) {
                continue;
            }
            if (info.Slot >= 0) {
                SlotAt(game, info.Slot).Occupied = 0;
            }
            game.Cards.SetLocation(card, seon + 10);
            info.Slot = -1;
            Pile_Add(game, seon, card, false);
            ++moved;
        }
        if (moved == 0 || handStopped(game)) {
            return;
        }
        for (int replaced = 0; replaced < moved; ++replaced) {
            const int card = Stock_Take(game, true);
            if (card < 0) {
                return;
            }
            소리_재생하기(game, "HOLD");
            const int slot = Floor_FreeSlot(game);
            CardInfo& info = CardAt(game, card);
            game.Cards.SetLocation(card, OnFloor);
            info.Slot = static_cast<std::int16_t>(slot);
            FloorSlotInfo& place = SlotAt(game, slot);
            place.Occupied = 1;
            slideTogether(game, {{card, place.X, place.Y}}, dealSteps(game.CardSpeed).floor);
            showDealtFace(game, card);
            소리_재생하기(game, "TUCK");
        }
    }
}

// Every month on the floor becomes one stack, the stacks filling slots 0, 1, ... in month order.
void regroupFloor(Game& game) {
    for (FloorSlotInfo& slot : game.FloorSlots) {
        slot.Occupied = 0;
    }
    int slot = -1;
    int previousMonth = -1;
    Point at;
    for (const int card : CardsOf(game.Cards.At(OnFloor) & Cards_Below(CardsInPlay(game)))) {
        CardInfo& info = CardAt(game, card);
        if (info.Month != previousMonth) {
            ++slot;
            at = {SlotAt(game, slot).X, SlotAt(game, slot).Y};
        } else {
            at = {at.x + kStackStepX, at.y + kStackStepY};
        }
        previousMonth = info.Month;
        info.Slot = static_cast<std::int16_t>(slot);
        SlotAt(game, slot).Occupied = 1;
        Card_Place(game, card, at.x, at.y, false);
    }
}

}  // namespace

void dealAndSettle(Game& game) {
    const int seon = Player_ByOrder(game, 1);
    const int second = Player_ByOrder(game, 2);
    for (int round = 0; round < 2; ++round) {
        if (handStopped(game)) {
            return;
        }
        floorPass(game, kFloorPassSlots * round);
        handPass(game, second, 5 * round, 5 * round + 4);
        handPass(game, seon, 5 * round, 5 * round + 4);
    }
    if (handStopped(game)) {
        return;
    }
    giveFloorBonusCardsToSeon(game, seon);
    점수_계산하기(game, seon);
    regroupFloor(game);
    Hand_SortUser(game);
    // The computer shakes and bombs too: its triples are marked the same way as the user's.
    Hand_Compact(game, kComputer);
}

}  // namespace matgo
