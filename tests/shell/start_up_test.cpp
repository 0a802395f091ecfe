/*
 * Checks Start_Main on a HeadlessPlatform. With no other copy running, it fills the start tables
 * and opens the loading, game and login windows in order, then returns Started. With another copy
 * running, it only activates that copy and returns AnotherCopyRuns. The headless windows,
 * instance, settings and loop record what happened, and the tests compare those records.
 */
#include "shell/start_up.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"

namespace matgo {
namespace {

using Log = std::vector<std::string>;

// A full start sets the title first, then shows the loading window and unloads it before the game
// and login windows appear.
const Log kStartedWindows{"title VelmoraMatgo", "show loading", "unload loading", "show game",
                          "show login"};

struct Starting {
    // Window calls from the game go to the headless window log; game itself is built from
    // hp.services(), which is why hp is declared first.
    Starting() { game.windows = &hp.windows; }

    std::optional<std::string> startupKey(std::string_view key) const {
        return hp.settings.stored("VelmoraMatgo", "VelmoraMatgo", key);
    }

    HeadlessPlatform hp;
    Game game{hp.services()};
};

TEST(StartUp, OpensTheLoadingGameAndLoginWindowsInOrder) {
    Starting s;
    EXPECT_EQ(Start_Main(s.game, s.hp.instance), StartOutcome::Started);

    EXPECT_EQ(s.hp.windows.log(), kStartedWindows);
    // The loading window held start-up for its two seconds.
    EXPECT_DOUBLE_EQ(s.hp.windows.loadingSeconds(), 2.0);
    EXPECT_EQ(s.hp.instance.activations, 0);
    EXPECT_EQ(s.startupKey("RunVer"), "107");
    EXPECT_EQ(s.startupKey("RunUp"), "updater.exe");
    EXPECT_EQ(s.game.StakeFactor, 30);
    EXPECT_EQ(s.game.OpponentRoster[0].Name, "벨모라가게쥔장");

    // The game window loaded: its timers act on the game, its panels show their pages.
    const std::string base = s.game.Urls.base();
    // A set onTick shows that the game window's timer was wired up during loading.
    EXPECT_TRUE(s.game.window.겜차례타이머.onTick);
    EXPECT_EQ(s.game.window.web_adWeb.Address, base + "ad/ad.asp");
    EXPECT_EQ(s.game.window.web_rankWeb.Address, base + "ad/web3.asp?sid=");
    // The login window is up, its banner on its way, the name box focused.
    ASSERT_TRUE(s.game.LoginForm);
    EXPECT_TRUE(s.game.LoginForm->Loaded);
    EXPECT_EQ(s.game.LoginForm->webLogin.Address, base + "ad/login.asp");
    EXPECT_TRUE(s.game.LoginForm->박스_로그인[kNameBox].HasFocus);
    EXPECT_TRUE(s.game.window.Loaded);
}

TEST(StartUp, AFailingSettingsStoreStillOpensTheWindows) {
    Starting s;
    // With both reads and writes failing, start-up falls back to defaults and still opens every
    // window.
    s.hp.settings.failReads = true;
    s.hp.settings.failWrites = true;
    EXPECT_EQ(Start_Main(s.game, s.hp.instance), StartOutcome::Started);
    EXPECT_EQ(s.hp.windows.log(), kStartedWindows);
    EXPECT_FALSE(s.game.Urls.base().empty());
    EXPECT_EQ(s.game.ImageFiles[24], "/opt/velmora-matgo/images/img_load.jpg");
}

TEST(StartUp, ASecondCopyBringsTheFirstForwardAndOpensNothing) {
    // Whether or not the running copy can be reached, nothing opens, no settings are written, and
    // the loop clock stays at zero, so the loading window's two seconds never ran.
    for (const bool reachable : {true, false}) {
        SCOPED_TRACE(reachable);
        Starting s;
        s.hp.instance.running = true;
        s.hp.instance.reachable = reachable;
        EXPECT_EQ(Start_Main(s.game, s.hp.instance), StartOutcome::AnotherCopyRuns);
        EXPECT_EQ(s.hp.instance.activations, 1);
        EXPECT_EQ(s.hp.windows.log(), Log{"title VelmoraMatgo"});
        EXPECT_EQ(s.hp.settings.writes, 0);
        EXPECT_FALSE(s.game.LoginForm);
        EXPECT_EQ(s.hp.loop.now(), 0.0);
    }
}

TEST(StartUp, TheStartupKeysAreRewrittenOnEveryStart) {
    HeadlessPlatform hp;
    {
        // The first Game lives in its own block, so it is destroyed before the second is built on
        // the same platform.
        Game first(hp.services());
        Start_Main(first, hp.instance);
    }
    hp.settings.write("VelmoraMatgo", "VelmoraMatgo", "RunVer", "999");
    hp.settings.erase("VelmoraMatgo", "VelmoraMatgo", "RunExe");
    const int writesBefore = hp.settings.writes;
    Game second(hp.services());
    Start_Main(second, hp.instance);
    EXPECT_EQ(hp.settings.stored("VelmoraMatgo", "VelmoraMatgo", "RunVer"), "107");
    EXPECT_EQ(hp.settings.stored("VelmoraMatgo", "VelmoraMatgo", "RunExe"), "gostop.exe");
    // The second start makes exactly four writes, restoring the changed RunVer and the erased
    // RunExe.
    EXPECT_EQ(hp.settings.writes - writesBefore, 4);
}

}  // namespace
}  // namespace matgo
