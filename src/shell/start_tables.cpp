/*
 * Chains the start-up fillers in a fixed order. Start_Main runs the same steps itself, with its
 * windows in between.
 */
#include "shell/start_tables.h"

#include "opponent/board_geometry.h"
#include "shell/program_info.h"
#include "shell/static_tables.h"

namespace matgo {

void Start_FillTables(Game& game) {
    Program_FillInfo(game);
    Program_WriteStartupKeys(game);
    Start_FillGameTables(game);
}

void Start_FillGameTables(Game& game) {
    game.Online = OnlineSettings_Read(game.platform.settings);
    OpponentRoster_Fill(game);
    ImageFiles_Fill(game);
    // This uses game.Online, read at the top, so the base is the stored or default server URL.
    // setBase rebuilds every entry from it.
    game.Urls.setBase(game.Online.ServerUrl);
    game.StakeFactor = 30;
    game.Missions = Missions_Build();
    game.Cards = CardTable_Build();
    Board_FillGeometry(game);
}

}  // namespace matgo
