/*
 * Tests how the player side panels, the board buttons and the room title are drawn, by reading
 * back the operations recorded on the board picture control's canvas. The fixture fills in an
 * account, a user and a computer with names, avatars, voice folders and balances, then forgets
 * everything recorded so far, so each test sees only what its own calls draw. The helpers filter
 * that recording: textsAt keeps the texts written at one point, and copyOf finds the first copy of
 * a named picture. Tests that draw more than once call forget between draws when they need only
 * the later draw's operations.
 */
#include "opponent/side_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "opponent/recorded_drawing.h"
#include "platform/headless/headless_platform.h"

namespace matgo {
namespace {

class SidePanel : public testing::Test {
  protected:
    SidePanel() {
        game.Account.Name = "나";
        game.Account.IndexScore = "77";
        PlayerState& user = game.Players[kUser];
        user.IsUser = 1;
        user.Name = "나";
        user.VoiceFolder = "F";
        user.Avatar = 2;
        user.Money = "100000";
        PlayerState& computer = game.Players[kComputer];
        computer.Name = "진한벨모라양";
        computer.VoiceFolder = "F";
        computer.Avatar = 1;
        computer.Money = "1000000";
        // Empties the board's recording, so each test starts with no operations on it.
        boardCanvas().forget();
    }

    RecordingCanvas& boardCanvas() { return recorded(game.window.픽쳐_게임판); }
    PictureControl& board() { return game.window.픽쳐_게임판; }

    // The texts written at a point (the shadow first, then the text itself).
    std::vector<CanvasOperation> textsAt(Point at) {
        // A shadow is written one pixel to the right of and below its text: a name at (590, 518)
        // has its shadow at (591, 519). So each point holds only one of the two.
        std::vector<CanvasOperation> found;
        for (const CanvasOperation& op : texts(board())) {
            if (op.at == at) {
                found.push_back(op);
            }
        }
        return found;
    }

    // Returns the first matching copy in recording order, or null when there is none. The pointer
    // points into the canvas's operation list, so it is read before anything more is recorded or
    // forgotten.
    const CanvasOperation* copyOf(std::string_view picture) {
        for (const CanvasOperation& op : boardCanvas().operations()) {
            if (op.kind == CanvasOperation::Kind::Picture && op.picture == picture) {
                return &op;
            }
        }
        return nullptr;
    }

    // hp is declared before game so that it is built first. Members are built in declaration
    // order, and game's initializer reads hp.services().
    HeadlessPlatform hp;
    Game game{hp.services()};
};

// Clearing the name makes Panel_DrawPlayer record nothing at all, not even an erase or a refresh.
TEST_F(SidePanel, PlayerWithoutNameDrawsNothing) {
    game.Players[kComputer].Name.clear();
    Panel_DrawPlayer(game, kComputer);
    EXPECT_TRUE(boardCanvas().operations().empty());
}

// The avatar's source x is the character number times 100: character 2 gives 200, and the user's
// row is at y 120. The name is written in colour 0 with a gold shadow. The balance 100000 is
// written in bold as 10만점, and the index line sits between the name and the balance.
TEST_F(SidePanel, UserPanelShowsCharacterNameBalanceIndexAndBadge) {
    Panel_DrawPlayer(game, kUser);

    const CanvasOperation* avatar = copyOf("img_Avatas.gif");
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->source, (Rect{200, 120, 100, 120}));  // character 2, not "M"
    EXPECT_EQ(avatar->destination, (Rect{698, 478, 100, 120}));
    // The avatar copy treats magenta as its transparent colour.
    EXPECT_EQ(avatar->transparent, Rgb(255, 0, 255));

    const auto name = textsAt({590, 518});
    ASSERT_EQ(name.size(), 1u);
    EXPECT_EQ(name[0].text, "나");
    EXPECT_EQ(name[0].style.colour, 0u);
    EXPECT_EQ(textsAt({591, 519})[0].style.colour, Rgb(210, 160, 69));

    const auto balance = textsAt({590, 562});
    ASSERT_EQ(balance.size(), 1u);
    EXPECT_EQ(balance[0].text, "10만점");
    EXPECT_EQ(balance[0].style.colour, 0xFFFFu);
    EXPECT_TRUE(balance[0].style.bold);
    EXPECT_EQ(textsAt({590, 541})[0].text, "벨모라지수: 77");

    const CanvasOperation* badge = copyOf("img_rank.gif");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->source, (Rect{0, 0, 28, 22}));  // below 2,000,000: the first icon
    EXPECT_EQ(badge->destination, (Rect{618, 485, 28, 22}));
    // Every line was repainted from the clean board before it was written.
    const auto& ops = boardCanvas().operations();
    EXPECT_TRUE(std::any_of(ops.begin(), ops.end(), [](const CanvasOperation& op) {
        return isErase(op, {590, 562, 106, 12});
    }));
    // The refresh comes last, so the panel is shown only once every line is in place.
    EXPECT_EQ(ops.back().kind, CanvasOperation::Kind::Refresh);
}

// Each 2,000,000 moves the badge one 28-pixel icon to the right, with eight icons to a row.
// 15,999,999 / 2,000,000 = 7 gives x 196, and 16,000,000 starts the next row at y 22. A negative
// balance stays on the first icon, and a huge one stays on the last icon, column 7 of row 9.
TEST_F(SidePanel, RankBadgeClimbsWithEachTwoMillion) {
    struct Case {
        const char* money;
        Rect icon;
    };
    for (const Case& c : {Case{"-500", {0, 0, 28, 22}}, Case{"1999999", {0, 0, 28, 22}},
                          Case{"2000000", {28, 0, 28, 22}}, Case{"15999999", {7 * 28, 0, 28, 22}},
                          Case{"16000000", {0, 22, 28, 22}},
                          Case{"900000000000000000000", {7 * 28, 9 * 22, 28, 22}}}) {
        // Forgetting before each case makes copyOf find this case's badge and not the first
        // case's.
        boardCanvas().forget();
        game.Players[kUser].Money = c.money;
        Panel_DrawPlayer(game, kUser);
        const CanvasOperation* badge = copyOf("img_rank.gif");
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->source, c.icon) << c.money;
    }
}

// An empty winnings text is stored back as "0" and draws no winnings line at (590, 133). A nonzero
// value such as -30000 is written with 점 in cyan. A later draw with "0" neither writes nor erases
// that strip, so whatever was painted there stays.
TEST_F(SidePanel, ComputerIsDrawnFromItsRowAndZeroWinningsKeepTheLine) {
    game.Players[kComputer].Winnings = "";
    Panel_DrawPlayer(game, kComputer);
    // The computer's avatar 1 comes from x 100 on its own row at y 240.
    EXPECT_EQ(copyOf("img_Avatas.gif")->source, (Rect{100, 240, 100, 120}));
    EXPECT_EQ(textsAt({590, 68})[0].text, "진한벨모라양");
    EXPECT_EQ(game.Players[kComputer].Winnings, "0");
    EXPECT_TRUE(textsAt({590, 133}).empty());

    game.Players[kComputer].Winnings = "-30000";
    Panel_DrawPlayer(game, kComputer);
    const auto winnings = textsAt({590, 133});
    ASSERT_EQ(winnings.size(), 1u);
    EXPECT_EQ(winnings[0].text, "-30000점");
    EXPECT_EQ(winnings[0].style.colour, Rgb(0, 255, 255));

    boardCanvas().forget();
    game.Players[kComputer].Winnings = "0";
    Panel_DrawPlayer(game, kComputer);
    EXPECT_TRUE(textsAt({590, 133}).empty());
    const auto& ops = boardCanvas().operations();
    EXPECT_FALSE(std::any_of(ops.begin(), ops.end(), [](const CanvasOperation& op) {
        return isErase(op, {590, 133, 106, 12});
    }));
}

// Without PremiumMember set, the marker img_preg.gif is copied to (650, 485). With "T" it is
// img_prem.gif instead. The same call draws the start and item buttons and repaints the mission
// control from the board background.
TEST_F(SidePanel, MembershipMarkerFollowsThePremiumFlag) {
    Board_DrawButtons(game);
    ASSERT_NE(copyOf("img_preg.gif"), nullptr);
    EXPECT_EQ(copyOf("img_preg.gif")->destination, (Rect{650, 485, 41, 22}));
    EXPECT_EQ(copyOf("img_prem.gif"), nullptr);
    EXPECT_EQ(copyOf("btn_GameStart.gif")->source, (Rect{0, 0, 179, 55}));
    EXPECT_EQ(copyOf("btn_Item.gif")->destination, (Rect{421, 366, 149, 56}));

    // The mission control records on its own canvas, so its copy is read from that control and not
    // from the board. The strip at (588, 162) of the background lands at the control's origin.
    const auto missionOps = pictureCopies(game.window.픽쳐_미션수행);
    ASSERT_EQ(missionOps.size(), 1u);
    EXPECT_EQ(missionOps[0].picture, "img_groom.jpg");
    EXPECT_EQ(missionOps[0].source, (Rect{588, 162, 210, 115}));
    EXPECT_EQ(missionOps[0].destination, (Rect{0, 0, 210, 115}));

    boardCanvas().forget();
    game.Account.PremiumMember = "T";
    Board_DrawButtons(game);
    EXPECT_NE(copyOf("img_prem.gif"), nullptr);
    EXPECT_EQ(copyOf("img_preg.gif"), nullptr);
}

// The title is built from the stake per point, the bonus pi count and the run version (300, 3 and
// 107 here). Its strip is erased before anything else is recorded, then the text is written in
// colour 0xFFFF, with a blue shadow one pixel to the right and below.
TEST_F(SidePanel, RoomTitleIsWrittenOverItsRepaintedStrip) {
    game.StakePerPoint = "300";
    game.GameInfo.ServicePiCount = 3;
    game.Program.RunVer = "107";
    Board_DrawRoomTitle(game);
    const auto& ops = boardCanvas().operations();
    ASSERT_FALSE(ops.empty());
    EXPECT_TRUE(isErase(ops.front(), {97, 7, 368, 13}));
    const auto title = textsAt({96, 7});
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0].text, "벨모라맞고 게임룸...점당 <300>원방  보너스피(3)장  v107");
    EXPECT_EQ(title[0].style.colour, 0xFFFFu);
    EXPECT_EQ(textsAt({97, 8})[0].style.colour, Rgb(0, 84, 166));
}

}  // namespace
}  // namespace matgo
