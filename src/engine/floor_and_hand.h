// The small card, floor, stock and hand procedures every part of the engine uses: where a month
// lies on the floor, the top of the stock, card placement and slides, and the order of the hands.
#pragma once

#include <cstdint>
#include <string>

#include "engine/game.h"
#include "engine/table_access.h"

namespace matgo {

struct FloorMatch {
    int slot = 0;
    int count = 0;
};

FloorMatch Floor_MatchInfo(const Game& game, int card);
CardList Floor_MonthCards(const Game& game, int card);
int Floor_FreeSlot(const Game& game);
void Floor_RefreshSlots(Game& game);
// The top card of the stock, -1 when the stock is empty; remove takes it off the stock.
int Stock_Take(Game& game, bool remove);
// Empties the stock table, so that cards may be written into it from its first entry.
void Stock_Reset(Game& game);
// Records the card's position and, unless keepImage, moves its image there. In line: it places
// more than a hundred cards a hand.
inline void Card_Place(Game& game, int card, int x, int y, bool keepImage) {
    CardInfo& info = CardAt(game, card);
    info.X = static_cast<std::int16_t>(x);
    info.Y = static_cast<std::int16_t>(y);
    if (!keepImage) {
        PictureControl& image = CardImage(game, card);
        image.move(x, y);
        // Only the window's drawing reads the stacking order.
        if (game.Presenting) {
            game.window.zOrder.bringToFront(image);
        }
    }
}
// A card played with more power than this is enlarged before it slides.
constexpr int kCardPowerThreshold = 8;
// The slide of Card_Animate that a window may show, or on real time, or of an enlarged card.
void Card_AnimateShown(Game& game, int card, int fromX, int fromY, int toX, int toY, bool showFace,
                       int width, int height, int power);
// Slides a card from one point to another. In line for an unwatched game on virtual time, where
// a slide is only its end state and one pass of events: it runs some eighty times a hand.
inline void Card_Animate(Game& game, int card, int fromX, int fromY, int toX, int toY,
                         bool showFace, int width, int height, int power) {
    if (game.Presenting || power > kCardPowerThreshold || game.SlideStepSeconds > 0.0f) {
        Card_AnimateShown(game, card, fromX, fromY, toX, toY, showFace, width, height, power);
        return;
    }
    PictureControl& image = CardImage(game, card);
    image.Visible = true;
    if (toX == fromX && toY == fromY) {
        return;
    }
    // A speed of 0 (or less) has no steps to divide the way into: the card lands at once.
    if (game.CardSpeed > 0) {
        game.platform.loop.processEvents();
    }
    image.move(toX, toY, width, height);
    if (showFace) {
        image.Visible = true;
    }
}
void Hand_SortUser(Game& game);
void Hand_Compact(Game& game, int player);
// The name itself, not a copy: it changes only when the players are set up.
const std::string& Player_OtherName(const Game& game, int player);
int Robot_ChooseFloorCard(Game& game, int player, int cardA, int cardB);

}  // namespace matgo
