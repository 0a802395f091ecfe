// The game's timers and the computer's decisions taken when they fire: the turn timer with the
// automatic move, how the computer plays its card (plain, shake, bomb, bonus card, placeholder),
// Go or Stop, the four panel countdowns, the placeholder animation, the power bar and the idle
// close.
#pragma once

#include "engine/game.h"

namespace matgo {

void 겜차례타이머_Timer(Game& game);
void Robot_PlayCard(Game& game, int card, int player);
void Robot_PlayBombPlaceholder(Game& game, int player, int element);
bool Robot_DecideGo(Game& game);
// The computer's Go/Stop sequence: notice, thinking pause, decision, Go or Stop.
void Robot_GoStopTurn(Game& game, int player);
void tmrGostop_Timer(Game& game);
void tmrGuja_Timer(Game& game);
void tmrSelect_Timer(Game& game);
void tmrWave_Timer(Game& game);
void 겜폭탄타이머_Timer(Game& game);
void 타머_파워바_Timer(Game& game);
void tmrHuu_Timer(Game& game);
// Arms (60000 ms) or disarms the idle timer; either way its count starts again.
void Idle_Arm(Game& game, bool armed);
// Connects every timer of the game window to its tick procedure.
void GameWindow_ConnectTimers(Game& game);

}  // namespace matgo
