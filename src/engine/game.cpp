/*
 * Builds the game from the platform services, registers its own sound listener and empties the
 * stock, deal order and ppeok tables; each sound that ends unloads its slot.
 */
#include "engine/game.h"

namespace matgo {

Game::Game(const Platform& services)
    : platform(services),
      Cards(CardTable_Build()),
      random(services.clock.randomSeed()),
      window(services.loop, services.canvases),
      Sounds({services.audio, services.files, services.dialogs}, Program.AppName) {
    Sounds.setNotifier(&SoundListener);
    // -1 marks an empty entry, so Stock_Take finds no card here until one is written in.
    Stock.fill(-1);
    DealOrder.fill(-1);
    PpeokOwner.fill(-1);
}

void GameSoundListener::SoundPlayEnd(int slot) {
    game_.Sounds.Sound_Unload(slot);
}

}  // namespace matgo
