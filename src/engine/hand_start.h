// The start of a hand: the start request with its balance check, the shuffle animation, the
// shuffle, the set-up of the players, the deal with its animation and the after-deal steps, and
// the hand reset that returns everything to its idle form between hands.
#pragma once

#include <string>
#include <string_view>

#include "engine/game.h"

namespace matgo {

// The start button's request (game flow): balance check, shuffle, set-up, mission, first turn.
void 진행_게임시작하기(Game& game);
// Sets up and deals a hand; returns at once while a hand runs.
void 게임_시작(Game& game, int cardCount, std::string_view dealOrder, std::string firstName);
// True when the user's balance does not cover StakeFactor stakes.
bool Money_IsShort(const Game& game);
// The caption of the notices of a short balance: the stake lowered, or the hand refused.
inline constexpr std::string_view kShortBalanceCaption = "게임정수부족";
// The deal order for 48 + ServicePiCount cards: two digits per card, first dealt first.
std::string Deck_Shuffle(Game& game);
// Fills Stock, DealOrder, the hands and the floor from a deal order.
void Deck_Deal(Game& game, int cardCount, std::string_view dealOrder);
// True when the text is a deal order for cardCount cards: 2 digits per card, each card once.
bool DealOrder_IsValid(std::string_view dealOrder, int cardCount);
void Game_ResetHand(Game& game);
// The shuffle animation's tick.
void tmrMix_Timer(Game& game);

}  // namespace matgo
