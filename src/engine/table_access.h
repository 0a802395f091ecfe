// Short ways into the game's tables that the engine's card, pile and deal procedures share: a
// card's record and image, a player's board, and the cards in play.
#pragma once

#include <cstddef>

#include "engine/game.h"

namespace matgo {

inline CardInfo& CardAt(Game& game, int card) {
    return game.Cards[static_cast<std::size_t>(card)];
}

inline const CardInfo& CardAt(const Game& game, int card) {
    return game.Cards[static_cast<std::size_t>(card)];
}

inline PictureControl& CardImage(Game& game, int card) {
    return game.window.카드[static_cast<std::size_t>(card)];
}

inline PlayerState& PlayerAt(Game& game, int player) {
    return game.Players[static_cast<std::size_t>(player)];
}

inline const PlayerState& PlayerAt(const Game& game, int player) {
    return game.Players[static_cast<std::size_t>(player)];
}

// The board of a player is the side its IsUser value names.
inline PlayerBoard& BoardOf(Game& game, int player) {
    return game.Boards[static_cast<std::size_t>(PlayerAt(game, player).IsUser)];
}

inline const PlayerBoard& BoardOf(const Game& game, int player) {
    return game.Boards[static_cast<std::size_t>(PlayerAt(game, player).IsUser)];
}

inline FloorSlotInfo& SlotAt(Game& game, int slot) {
    return game.FloorSlots[static_cast<std::size_t>(slot)];
}

inline int OtherPlayer(int player) {
    return player == kUser ? kComputer : kUser;
}

// Cards 0 .. CardCount - 1 are in play.
inline int CardsInPlay(const Game& game) {
    return game.GameInfo.CardCount;
}

inline bool IsUserPlayer(const Game& game, int player) {
    return PlayerAt(game, player).Name == game.Account.Name;
}

}  // namespace matgo
