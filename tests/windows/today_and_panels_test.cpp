/*
 * Tests the windows a signed-in game opens around its board: the today window that appears after
 * sign-in and the web panels in the game window. They check placement and addresses built from the
 * base URL, that the user name is percent-encoded as one query value, and that the result panel
 * stays hidden until a real page finishes loading.
 */
#include <gtest/gtest.h>

#include "signed_in_game.h"
#include "windows/today_window.h"
#include "windows/web_panels.h"

namespace matgo {
namespace {

using test::kBase;
using test::SignedInGame;

TEST(TodayWindow, OpensAfterSignInWithTheNewsPage) {
    SignedInGame s;
    ASSERT_TRUE(s.game.TodayForm);
    const TodayWindow& today = *s.game.TodayForm;
    EXPECT_TRUE(today.Loaded);
    EXPECT_EQ(s.hp.windows.log(), std::vector<std::string>{"show today"});
    EXPECT_EQ(today.Caption, "Velmora 투데이");
    EXPECT_EQ(today.webToday.Address, std::string(kBase) + "/today/gostop.asp");
    // The browser sits 2 pixels above and left of its picture box and is 22 wider and 30 taller,
    // so it overhangs the box on every side.
    EXPECT_EQ(today.webToday.Left, -2);
    EXPECT_EQ(today.webToday.Top, -2);
    EXPECT_EQ(today.webToday.Width, today.picToday.Width + 22);
    EXPECT_EQ(today.webToday.Height, today.picToday.Height + 30);

    // Closed by the user, it opens again only with the next set-up.
    frmToday_Unload(s.game);
    EXPECT_FALSE(s.game.TodayForm->Loaded);
    EXPECT_EQ(s.hp.windows.log().back(), "unload today");
}

TEST(WebPanels, TheGameWindowsPanelsSitInTheRightHandColumn) {
    SignedInGame s;
    const GameWindow& window = s.game.window;
    // The ad panel fills x 801 to 997 and y 478 to 597, the lower right corner beside the avatar
    // spot.
    EXPECT_EQ(window.pic_adWeb.Left, 801);
    EXPECT_EQ(window.pic_adWeb.Top, 478);
    EXPECT_EQ(window.pic_adWeb.Width, 197);
    EXPECT_EQ(window.pic_adWeb.Height, 120);
    EXPECT_EQ(window.web_adWeb.Address, std::string(kBase) + "ad/ad.asp");
    EXPECT_EQ(window.pic_rankWeb.Top, 28);
    EXPECT_EQ(window.pic_rankWeb.Height, 450);
    EXPECT_EQ(window.picWeB.Left, 306);
    EXPECT_EQ(window.picWeB.Width, 198);
    EXPECT_EQ(window.webWeb.Address, std::string(kBase) + "ad/result2.asp?sflag=");
}

TEST(WebPanels, TheRankingShowsTheSignedInUserWithTheNameAsOneQueryValue) {
    const struct {
        const char* name;
        const char* query;
    } rows[] = {
        {"kim_01", "kim_01"},
        {"김철수", "%EA%B9%80%EC%B2%A0%EC%88%98"},
        {"a&sid=b#c d", "a%26sid%3Db%23c%20d"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SignedInGame s(row.name);
        EXPECT_EQ(s.game.window.web_rankWeb.Address,
                  std::string(kBase) + "ad/web3.asp?sid=" + row.query);
    }
}

TEST(WebPanels, TheResultPanelShowsOnceARealPageHasLoaded) {
    SignedInGame s;
    PictureControl& panel = s.game.window.picWeB;
    const int reloads = s.game.window.webWeb.Reloads;
    // A refresh reloads the page once more and hides the panel until the page is complete again.
    webWeb_Refresh(s.game);
    EXPECT_EQ(s.game.window.webWeb.Reloads, reloads + 1);
    EXPECT_FALSE(panel.Visible);

    // Blank or empty-host addresses never count as a loaded page.
    for (const char* empty : {"about:blank", "about:tab", "http:///"}) {
        webWeb_DocumentComplete(s.game, empty, false);
    }
    const std::string page = std::string(kBase) + "ad/result2.asp?sflag=";
    // A completion with the flag set leaves the panel hidden; only the same page completing with
    // it clear shows the panel and marks the document complete.
    webWeb_DocumentComplete(s.game, page, true);
    EXPECT_FALSE(panel.Visible);
    webWeb_DocumentComplete(s.game, page, false);
    EXPECT_TRUE(panel.Visible);
    EXPECT_TRUE(s.game.window.webWeb.DocumentComplete);
}

}  // namespace
}  // namespace matgo
