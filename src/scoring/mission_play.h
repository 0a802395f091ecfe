// Missions during play: the draw of a hand's mission, its offer and panel, the check at the end
// of the hand and the result badges.
#pragma once

#include "engine/game.h"

namespace matgo {

struct MissionOutcome {
    bool met = false;
    int multiplier = 0;
};

int Mission_Draw(Game& game);
void 게임_미션(Game& game, int missionNumber);
void Mission_Offer(Game& game);
void Mission_Show(Game& game);
void Mission_ShowExhausted(Game& game);
void Mission_Hide(Game& game);
MissionOutcome Mission_Check(const Game& game, int player);
void Mission_ShowOutcome(Game& game, bool met);

}  // namespace matgo
