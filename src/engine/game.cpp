#include "engine/game.h"

namespace matgo {

Game::Game(const Platform& services)
    : platform(services),
      Cards(CardTable_Build()),
      random(services.clock.randomSeed()),
      window(services.loop, services.canvases) {
    Stock.fill(-1);
    DealOrder.fill(-1);
    PpeokOwner.fill(-1);
}

}  // namespace matgo
