#include "engine/deal_on_board.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/captured_pile.h"
#include "engine/floor_and_hand.h"
#include "engine/table_access.h"
#include "engine/wait_and_players.h"
#include "media/play_sound.h"
#include "opponent/board_drawing.h"
#include "scoring/score_calculation.h"

namespace matgo {

namespace {

bool handStopped(const Game& game) {
    return game.GameInfo.HandState == "F";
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

// The cards of one deal pass slide together, each along its straight line: the longer axis by
// the step, the shorter one in proportion, until every card has covered its longer axis.
void slideTogether(Game& game, const std::vector<Slide>& slides, int step) {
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

int cardInFloorSlot(const Game& game, int slot) {
    for (const int card : CardsOf(game.Cards.At(OnFloor) & Cards_Below(CardsInPlay(game)))) {
        if (CardAt(game, card).Slot == slot) {
            return card;
        }
    }
    return -1;
}

void floorPass(Game& game, int firstSlot, int lastSlot) {
    std::vector<Slide> slides;
    for (int slot = firstSlot; slot <= lastSlot; ++slot) {
        FloorSlotInfo& place = SlotAt(game, slot);
        place.Occupied = 1;
        const int card = cardInFloorSlot(game, slot);
        if (card >= 0) {
            slides.push_back({card, place.X, place.Y});
        }
    }
    slideTogether(game, slides, dealSteps(game.CardSpeed).floor);
    for (const Slide& slide : slides) {
        Card_ShowFace(game, slide.card);
    }
    소리_재생하기(game, "TUCK");
}

void handPass(Game& game, int player, int firstSlot, int lastSlot) {
    const PlayerBoard& board = BoardOf(game, player);
    std::vector<Slide> slides;
    for (int slot = firstSlot; slot <= lastSlot; ++slot) {
        const int card = board.Hand[static_cast<std::size_t>(slot)];
        if (card >= 0) {
            const BoardPoint at = board.HandPos[static_cast<std::size_t>(slot)];
            slides.push_back({card, at.x, at.y});
        }
    }
    slideTogether(game, slides, dealSteps(game.CardSpeed).hand);
    const bool user = IsUserPlayer(game, player);
    for (const Slide& slide : slides) {
        PictureControl& image = CardImage(game, slide.card);
        if (user) {
            image.Width = kCardWidth;
            image.Height = kCardHeight;
            Card_ShowFace(game, slide.card);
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
            Card_ShowFace(game, card);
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
    for (int card = 0; card < CardsInPlay(game); ++card) {
        CardInfo& info = CardAt(game, card);
        if (info.Location != OnFloor) {
            continue;
        }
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
        floorPass(game, 4 * round, 4 * round + 3);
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
