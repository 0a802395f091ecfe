/*
 * Fills the identity record in game.Program and then copies four of its fields into the settings
 * store for the updater. The folder paths come from the path helpers. Program_FillInfo must run
 * before the write, because the write reads AppName and the Run fields.
 */
#include "shell/program_info.h"

#include "shell/paths.h"

namespace matgo {

void Program_FillInfo(Game& game) {
    ProgramInfo& info = game.Program;
    const Files& files = game.platform.files;
    info.ClientVersion = "001";
    info.RunVer = "107";
    info.Title = "벨모라맞고";
    info.AppName = "VelmoraMatgo";
    info.RunPath = Path_AppFolder(files);
    // When the desktop folder cannot be resolved, Path_SpecialFolder gives "", so DesktopPath
    // becomes "/".
    info.DesktopPath = Path_WithSeparator(Path_SpecialFolder(files, SpecialFolder::Desktop));
    info.RunExe = "gostop.exe";
    info.RunUp = "updater.exe";
}

// This reads only game.Program, so called before Program_FillInfo it would write empty keys.
void Program_WriteStartupKeys(Game& game) {
    const ProgramInfo& info = game.Program;
    SettingsStore& store = game.platform.settings;
    store.write(info.AppName, info.AppName, "RunVer", info.RunVer);
    store.write(info.AppName, info.AppName, "RunPath", info.RunPath);
    store.write(info.AppName, info.AppName, "RunExe", info.RunExe);
    store.write(info.AppName, info.AppName, "RunUp", info.RunUp);
}

}  // namespace matgo
