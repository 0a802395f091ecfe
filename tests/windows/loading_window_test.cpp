/*
 * Checks the loading window that frmLoading_Load sets up on a headless platform: its caption, 1000
 * by 600 size and picture, and that its timer unloads it once at two seconds, whether the loading
 * picture path is present or cleared.
 */
#include "windows/loading_window.h"

#include <gtest/gtest.h>

#include "engine/game.h"
#include "platform/headless/headless_platform.h"
#include "shell/start_tables.h"

namespace matgo {
namespace {

TEST(LoadingWindow, ClosesItselfAfterTwoSecondsWithOrWithoutItsPicture) {
    for (const bool pictureMissing : {false, true}) {
        SCOPED_TRACE(pictureMissing);
        HeadlessPlatform hp;
        Game game(hp.services());
        game.windows = &hp.windows;
        Start_FillTables(game);
        if (pictureMissing) {
            game.ImageFiles[kLoadingImage].clear();
        }
        LoadingWindow window(hp.loop);
        frmLoading_Load(game, window);
        EXPECT_EQ(window.Caption, "벨모라맞고 로딩중...");
        EXPECT_EQ(window.Width, 1000);
        EXPECT_EQ(window.Height, 600);
        EXPECT_EQ(window.Picture, game.ImageFiles[kLoadingImage]);

        // 1.999 seconds leaves it loaded and 0.001 more reaches exactly 2.0, so the close happens
        // at the two-second mark and no earlier.
        hp.loop.wait(1.999);
        EXPECT_TRUE(window.Loaded);
        hp.loop.wait(0.001);
        EXPECT_FALSE(window.Loaded);
        EXPECT_FALSE(window.tmrLoad.Enabled());
        EXPECT_EQ(hp.windows.log(), std::vector<std::string>{"unload loading"});
        // The window is gone: no second tick, no second unload.
        hp.loop.wait(10);
        EXPECT_EQ(hp.windows.log().size(), 1u);
    }
}

}  // namespace
}  // namespace matgo
