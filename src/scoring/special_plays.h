// The plays outside the ordinary capture cycle: shake, bomb, chongtong in the hand or on the
// floor, the September animal's choice and the service pi.
#pragma once

#include <string_view>

#include "engine/game.h"

namespace matgo {

void 게임_흔들기(Game& game, int seat, int shakenCard);
void 게임_폭탄(Game& game, int seat, int card1, int card2, int card3);
bool 체크_내총통(Game& game, int player);
bool 체크_바닥총통(Game& game);
void 게임_총통(Game& game, int seat, int month);
// choice 1 keeps the animal a yeol; any other value moves it to double pi.
void 게임_구열(Game& game, int player, int choice);
void 게임_서비스피(Game& game, int player, int card);

}  // namespace matgo
