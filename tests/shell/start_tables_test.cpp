/*
 * Checks Start_FillTables, which fills a Game's identity record, image paths, opponent roster,
 * stake factor, missions, web addresses, card set and board positions, and writes four updater
 * keys to the settings store. Startup builds the Game over a HeadlessPlatform whose settings store
 * is swapped for WriteLog. That way each test can see which writes happened and in what order, and
 * can make chosen keys fail. Tests run Start_FillTables once or twice and then inspect the Game's
 * tables.
 */
#include "shell/start_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "shell/settings_scope.h"

namespace matgo {
namespace {

using namespace std::string_literals;

// Logs every write in order; writes to the keys in failing are refused.
class WriteLog final : public SettingsStore {
  public:
    // Reads go straight to the in-memory store, so values written earlier in a test, by the test
    // or by the code under test, read back.
    SettingsStatus read(std::string_view application, std::string_view section,
                        std::string_view key, std::string& value) override {
        return memory.read(application, section, key, value);
    }
    bool write(std::string_view application, std::string_view section, std::string_view key,
               std::string_view value) override {
        // A refused key returns false before it is logged or stored, so a failed key leaves
        // neither a log entry nor a value.
        if (std::find(failing.begin(), failing.end(), key) != failing.end()) {
            return false;
        }
        // Each entry takes the form application|section|key=value, the form the expected lists
        // below build.
        writes.push_back(std::string(application) + "|" + std::string(section) + "|" +
                         std::string(key) + "=" + std::string(value));
        return memory.write(application, section, key, value);
    }

    MemorySettingsStore memory;
    std::vector<std::string> failing;
    std::vector<std::string> writes;
};

struct Startup {
    HeadlessPlatform hp;
    WriteLog store;
    // hp and store are declared before game, so they are constructed before game takes them; every
    // part comes from the headless platform except the settings store.
    Game game{Platform{hp.loop, hp.clock, hp.dialogs, store, hp.files, hp.canvases, hp.shell,
                       hp.http, hp.audio, hp.screen}};
};

TEST(StartTables, FillsTheIdentityRecord) {
    Startup s;
    Start_FillTables(s.game);
    const ProgramInfo& info = s.game.Program;
    EXPECT_EQ(info.ClientVersion, "001");
    EXPECT_EQ(info.AppName, "VelmoraMatgo");
    EXPECT_EQ(info.Title, "벨모라맞고");
    EXPECT_EQ(info.RunVer, "107");
    EXPECT_EQ(info.RunExe, "gostop.exe");
    EXPECT_EQ(info.RunUp, "updater.exe");
    // These are the headless platform's default program and desktop folders, each ending in
    // exactly one separator.
    EXPECT_EQ(info.RunPath, "/opt/velmora-matgo/");
    EXPECT_EQ(info.DesktopPath, "/home/user/Desktop/");
}

TEST(StartTables, FolderPathsEndInOneSeparator) {
    struct Row {
        std::string programFolder;
        std::string desktop;
        std::string runPath;
        std::string desktopPath;
    };
    // A folder that ends in a separator is kept as it is, and one without gets a separator added.
    // The desktop text is cut at its first NUL; the s suffix keeps those embedded NULs in the
    // std::string. Empty folders become "/".
    const Row rows[] = {
        {"/games/matgo/", "/home/kim/Desktop/", "/games/matgo/", "/home/kim/Desktop/"},
        {"C:/Games/Matgo", "C:/Users/kim/Desktop\0\0garbage"s, "C:/Games/Matgo/",
         "C:/Users/kim/Desktop/"},
        {"", "", "/", "/"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.programFolder);
        Startup s;
        s.hp.files.setProgramFolder(row.programFolder);
        s.hp.files.setSpecialFolder(SpecialFolder::Desktop, row.desktop);
        Start_FillTables(s.game);
        EXPECT_EQ(s.game.Program.RunPath, row.runPath);
        EXPECT_EQ(s.game.Program.DesktopPath, row.desktopPath);
        // Image paths are built on RunPath, so the single-separator rule reaches them too.
        EXPECT_EQ(s.game.ImageFiles[2], row.runPath + "images/btn_GameStart.gif");
    }
}

TEST(StartTables, WritesTheUpdaterKeysInOrderOnEveryStart) {
    Startup s;
    Start_FillTables(s.game);
    // The second call writes all four keys again, even though the values are already stored. The
    // order is always RunVer, RunPath, RunExe, RunUp.
    Start_FillTables(s.game);
    const std::string scope = "VelmoraMatgo|VelmoraMatgo|";
    const std::vector<std::string> once{scope + "RunVer=107", scope + "RunPath=/opt/velmora-matgo/",
                                        scope + "RunExe=gostop.exe", scope + "RunUp=updater.exe"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(s.store.writes, twice);
}

TEST(StartTables, AFailingWriteSkipsOnlyThatKey) {
    Startup s;
    // If RunPath is refused, the other three keys are still written in order, and the rest of the
    // tables are still filled.
    s.store.failing = {"RunPath"};
    Start_FillTables(s.game);
    const std::string scope = "VelmoraMatgo|VelmoraMatgo|";
    EXPECT_EQ(s.store.writes,
              (std::vector<std::string>{scope + "RunVer=107", scope + "RunExe=gostop.exe",
                                        scope + "RunUp=updater.exe"}));
    EXPECT_EQ(s.game.ImageFiles[0], "/opt/velmora-matgo/images/btn_GameMenu_Exit2.gif");
    EXPECT_EQ(s.game.StakeFactor, 30);
}

TEST(StartTables, FillsTheShellTables) {
    Startup s;
    // Zeroing StakeFactor first shows that the 30 read afterwards was set by Start_FillTables.
    s.game.StakeFactor = 0;
    Start_FillTables(s.game);

    const auto& images = s.game.ImageFiles;
    const std::string folder = "/opt/velmora-matgo/images/";
    EXPECT_EQ(images[0], folder + "btn_GameMenu_Exit2.gif");
    EXPECT_EQ(images[13], folder + "btn_GameMenu_Option.gif");
    EXPECT_EQ(images[20], folder + "whatoo.gif");
    EXPECT_EQ(images[30], folder + "num_state.gif");
    EXPECT_EQ(images[36], folder + "datDraw.jpg");
    EXPECT_EQ(images[40], folder + "pop_Window_WaveOK.gif");
    // Every path is longer than the folder, so no entry is left with an empty file name.
    for (const std::string& image : images) {
        EXPECT_GT(image.size(), folder.size());
    }

    const auto& roster = s.game.OpponentRoster;
    EXPECT_EQ(roster[0].Name, "벨모라가게쥔장");
    EXPECT_EQ(roster[1].Name, "진한벨모라양");
    EXPECT_EQ(roster[2].Name, "검사품벨모라군");
    EXPECT_EQ(roster[3].Name, "고급박스양");
    EXPECT_EQ(roster[4].Name, "정직달임군");
    // Each Sex field is a one-letter string, so joining them checks all five in one comparison.
    EXPECT_EQ(roster[0].Sex + roster[1].Sex + roster[2].Sex + roster[3].Sex + roster[4].Sex,
              "MFMFM");

    EXPECT_EQ(s.game.StakeFactor, 30);
    EXPECT_EQ(s.game.Missions.size(), 17u);
}

TEST(StartTables, BuildsWebAddressesOnTheConfiguredServer) {
    Startup s;
    // The ServerUrl is stored without a closing slash and with a timeout of 25 seconds, replacing
    // both defaults.
    s.store.memory.write(kSettingsApplication, kSettingsSection, "ServerUrl",
                         "https://matgo.example/game");
    s.store.memory.write(kSettingsApplication, kSettingsSection, "HttpTimeout", "25");
    Start_FillTables(s.game);

    EXPECT_EQ(s.game.Online.HttpTimeout, 25);
    const UrlTable& urls = s.game.Urls;
    EXPECT_EQ(urls.url(""), "https://matgo.example/game/");
    EXPECT_EQ(urls.url("home/sub/chk4.asp"), "https://matgo.example/game/home/sub/chk4.asp");
    EXPECT_EQ(urls.url("redir.asp?no=6"), "https://matgo.example/game/redir.asp?no=6");
    // Paths are joined as given, so a leading slash produces a double slash after the base.
    EXPECT_EQ(urls.url("/today/gostop.asp"), "https://matgo.example/game//today/gostop.asp");
}

TEST(StartTables, ResetsTheCardSetAndPlacesTheBoard) {
    Startup s;
    // Altering a card's kind and another card's location before the call shows that
    // Start_FillTables resets the card set rather than leaving earlier state.
    s.game.Cards[kSeptemberAnimal].Kind = Pi;
    s.game.Cards.SetLocation(5, OnFloor);
    Start_FillTables(s.game);

    EXPECT_EQ(s.game.Cards[kSeptemberAnimal].Kind, Yeol);
    EXPECT_EQ(s.game.Cards[5].Location, InStock);
    EXPECT_EQ(s.game.FloorSlots[0].X, 227);
    EXPECT_EQ(s.game.Boards[1].HandPos[0].y, 481);
}

}  // namespace
}  // namespace matgo
