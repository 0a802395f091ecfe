// A hand dealt from a record's set-up on any table, the headless ones and the game window alike,
// and a hand cut off before its end.
#pragma once

#include "engine/game.h"
#include "records/hand_record.h"

namespace matgo {

// Sets the account, stake and first player the record holds (the user's balance and missions as
// they were), deals its cards in its order, draws its mission and begins the first turn. False,
// with nothing changed, when the deal order is not one.
bool Record_Deal(Game& game, const HandRecord& setup);

// Stops the hand where it stands: its timers and panels go and its cards leave the table.
void Hand_CutOff(Game& game);

}  // namespace matgo
