/*
 * Forwards both pauses to the platform's event loop, and maps a turn order or a name to a player
 * index.
 */
#include "engine/wait_and_players.h"

namespace matgo {

void Util_Wait(Game& game, float seconds) {
    game.platform.loop.wait(seconds);
}

void Util_WaitWhileEnabled(Game& game, const TimerControl& timer, float stepSeconds) {
    game.platform.loop.waitWhileEnabled(timer, stepSeconds);
}

int Player_ByOrder(const Game& game, int order) {
    for (int player = 0; player < kPlayers; ++player) {
        if (game.Players[static_cast<std::size_t>(player)].TurnOrder == order) {
            return player;
        }
    }
    // No match also yields 0, the same as a real match on player 0.
    return 0;
}

int Player_IndexOf(const Game& game, std::string_view name) {
    return name == game.Account.Name ? kUser : kComputer;
}

}  // namespace matgo
