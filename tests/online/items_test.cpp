/*
 * Tests the item window: opening it from the item button, listing the held counts, sending a use
 * request, and what accepted items change. ItemScreen signs a game in against a ScriptedService,
 * and open presses the item button and lets the loop run so the count request completes. The list
 * reply is a caret-separated run of counts. The first four become service options and the rest
 * stake options. A use request carries USE, the name, the chosen service code and the chosen stake
 * code, with N for a kind left unchosen. Accepted items set the item flag and raise the stake and
 * bonus cards until the next hand's result puts them back.
 */
#include "online/items.h"

#include <gtest/gtest.h>

#include "engine/start_request.h"
#include "online/wire_codec.h"
#include "online_game.h"
#include "opponent/computer_decisions.h"
#include "scoring/settlement.h"
#include "shell/board_buttons.h"
#include "shell/settings_scope.h"
#include "support/scripted_service.h"

namespace matgo {
namespace {

using test::OnlineGame;
using test::ScriptedService;

// List and use paths, relative to the service base URL, used both to script replies and to check
// the requests sent.
constexpr const char* kListPath = "home/sub/item.asp";
constexpr const char* kUsePath = "home/sub/itemuse.asp";

// Signs in on construction. signedInOnline false signs in offline, and a contest value of F signs
// in a member outside the contest; these are the two cases the item button refuses.
struct ItemScreen {
    explicit ItemScreen(const ScriptedService& service, bool signedInOnline = true,
                        const std::string& contest = "T")
        : online(service.baseUrl()) {
        online.signIn("김철수", "100000", signedInOnline, contest);
    }
    // Presses the item button and lets the window ask for the counts.
    void open() {
        Item_ButtonAction(online.game);
        online.hp.loop.wait(0.6);
    }
    ItemWindow& window() { return *online.game.ItemForm; }
    // ItemForm may be unset before the button is first pressed, so its presence is checked before
    // Loaded.
    bool windowOpen() const { return online.game.ItemForm && online.game.ItemForm->Loaded; }
    // Reads back through the same application and section the game stores its settings under, so
    // tests see what the game persisted.
    std::string setting(std::string_view key) {
        std::string value;
        online.hp.settings.read(kSettingsApplication, kSettingsSection, key, value);
        return value;
    }

    OnlineGame online;
};

TEST(ItemButton, OfflineOrOutsideTheContestNoWindowOpens) {
    ScriptedService service;
    // An offline sign-in makes the item button show an error box instead of a window.
    ItemScreen offline(service, false);
    offline.open();
    EXPECT_EQ(offline.online.lastBox().caption, "아이템사용에러");
    EXPECT_EQ(offline.online.lastBox().text,
              "임시게임에서는 아이템을 사용하실 수 없습니다\r\n정상적인 로그인접속 후 "
              "아이템사용이 가능합니다");

    for (MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        // The sign-in's own contest question comes first; the item button asks again.
        ItemScreen outsider(service, true, "F");
        // Counts are taken after sign-in, so only the item button's own box and browser opening
        // are measured.
        const std::size_t boxes = outsider.online.hp.dialogs.shown().size();
        const std::size_t opened = outsider.online.hp.shell.log().size();
        outsider.online.hp.dialogs.script(answer);
        outsider.open();
        ASSERT_EQ(outsider.online.hp.dialogs.shown().size(), boxes + 1);
        EXPECT_EQ(outsider.online.lastBox().caption, "대회참가신청");
        const auto& log = outsider.online.hp.shell.log();
        // Yes opens the contest page redir.asp?no=9 in the browser and No opens nothing. Neither
        // opens the window.
        ASSERT_EQ(log.size(), opened + (answer == MessageAnswer::Yes ? 1 : 0));
        if (answer == MessageAnswer::Yes) {
            EXPECT_EQ(log.back(),
                      (RecordingShell::Opened{service.baseUrl() + "redir.asp?no=9", "", true}));
        }
        EXPECT_FALSE(outsider.windowOpen());
    }
    // None of the refusals reaches the service.
    EXPECT_TRUE(service.requests().empty());
}

TEST(ItemWindow, ListsTheCountsAndEnablesOnlyHeldItems) {
    ScriptedService service;
    // Only the fifth count is nonzero. Index 4 is the first stake option, so it alone is enabled.
    service.replyEncoded(kListPath, "0^0^0^0^2^0^0^0^");
    ItemScreen screen(service);
    screen.open();

    ASSERT_TRUE(screen.windowOpen());
    // The list request carries the name, a password and 001, each followed by a bar.
    EXPECT_EQ(service.requests().back().payload, "김철수|secret|001|");
    ItemWindow& window = screen.window();
    EXPECT_FALSE(window.picLoading.Visible);
    EXPECT_TRUE(window.cmdMenu[kUseItems].Enabled);
    for (int i = 0; i < kItemCount; ++i) {
        SCOPED_TRACE(i);
        // Indices 0 to 3 map to service options, and 4 onward map to stake options offset by four.
        const OptionButton& option = i < 4 ? window.optService[i] : window.optJumsu[i - 4];
        EXPECT_EQ(option.Enabled, i == 4);
        EXPECT_EQ(window.lblCount[i].Caption, i == 4 ? "2개" : "0개");
        // Tag keeps the bare count for the code, while Caption adds the 개 counter for display.
        EXPECT_EQ(window.lblCount[i].Tag, i == 4 ? "2" : "0");
    }
    // A held item's count is drawn in yellow.
    EXPECT_EQ(window.lblCount[4].ForeColor, Rgb(255, 255, 0));
}

TEST(ItemWindow, NoItemsOrABrokenListLeaveNothingToChoose) {
    // No means no items held but a valid list, so loading ends and the use button is enabled. A
    // short list or an ER reply keeps the loading picture up and the button disabled.
    for (const std::string reply : {"No", "1^2^3^", "ER|세션이 없습니다|"}) {
        SCOPED_TRACE(reply);
        ScriptedService service;
        service.replyEncoded(kListPath, reply);
        ItemScreen screen(service);
        screen.open();
        ItemWindow& window = screen.window();
        const bool listed = reply == "No";
        EXPECT_EQ(window.picLoading.Visible, !listed);
        EXPECT_EQ(window.cmdMenu[kUseItems].Enabled, listed);
        for (const OptionButton& option : window.optJumsu) {
            EXPECT_FALSE(option.Enabled);
        }
        // Closing works in every case, whether or not the list arrived.
        cmdMenu_Click(screen.online.game, kCloseItems);
        EXPECT_FALSE(screen.windowOpen());
    }
}

// A use reply scripted for the use path, and the box it must produce.
struct UseCase {
    std::string reply;
    std::string text;  // the message shown
    std::string caption;
};

TEST(ItemUse, SendsTheChosenCodesAndTellsTheOutcome) {
    const std::string applied =
        "축하합니다! 아이템이 성공적으로 적용되었습니다\r\n사용하신 아이템은 꼭~꼭~ 현재판에만 "
        "진행합니다\r\n게임을 종료 또는 게임중 종료하시면 모두 사라집니다   \r\n\r\n이점 "
        "유의하시고 [시작하기]를 클릭해주세요~";
    const std::vector<UseCase> cases{
        {"Yes", applied, "아이템작용"},
        {"ER01", "서비스피 아이템이 부족합니다\r\n다시 확인해 주시기 바랍니다  ", "아이템적용에러"},
        {"ER02", "점당점수 아이템이 부족합니다\r\n다시 확인해 주시기 바랍니다  ", "아이템적용에러"},
        {"ER03", "아이템선택이 되지 않았습니다\r\n다시 확인해 주시기 바랍니다  ", "아이템적용에러"},
        {"", "예상치 못한 에러가 발생하였습니다\r\n잠시후 다시 실행해 주세요", "아이템적용에러"},
        {"yes", "예상치 못한 에러가 발생하였습니다\r\n잠시후 다시 실행해 주세요", "아이템적용에러"},
    };
    for (const UseCase& c : cases) {
        SCOPED_TRACE(c.reply);
        ScriptedService service;
        // One of each stake item is held, so stake option 2 can be chosen.
        service.replyEncoded(kListPath, "0^0^0^0^1^1^1^1^");
        // The empty case leaves the use path unscripted. Both it and a lower-case yes fall to the
        // unexpected-error box.
        if (!c.reply.empty()) {
            service.reply(kUsePath, c.reply);
        }
        ItemScreen screen(service);
        screen.open();
        // Choosing stake option 2 alone sends N for the service slot and 2 for the stake, as the
        // payload check shows.
        optJumsu_Click(screen.online.game, 2);
        cmdMenu_Click(screen.online.game, kUseItems);

        Game& game = screen.online.game;
        EXPECT_EQ(service.requests().back().payload, "USE^김철수^N^2^");
        EXPECT_EQ(screen.online.lastBox().text, c.text);
        EXPECT_EQ(screen.online.lastBox().caption, c.caption);
        // The window closes whatever the reply.
        EXPECT_FALSE(screen.windowOpen());
        const bool used = c.reply == "Yes";
        EXPECT_EQ(game.GameInfo.ItemFlag, used ? "T" : "F");
        // Stake option 2 raises the stake from 100 to 400 only when the service accepts.
        EXPECT_EQ(game.StakePerPoint, used ? "400" : "100");
        if (used) {
            // Only the regular stakes are ever kept between runs.
            EXPECT_EQ(screen.setting("JumDang"), "100");
        }
    }
}

TEST(ItemUse, NothingChosenOrAHandRunningSendsNothing) {
    ScriptedService service;
    // Only the first service item is held and every stake count is zero, so stake option 0 is
    // disabled.
    service.replyEncoded(kListPath, "1^0^0^0^0^0^0^0^");
    service.reply(kUsePath, "Yes");

    ItemScreen unchosen(service);
    unchosen.open();
    optJumsu_Click(unchosen.online.game, 0);  // disabled: not taken
    cmdMenu_Click(unchosen.online.game, kUseItems);
    // With nothing chosen, the window stays open and the use button is disabled.
    EXPECT_EQ(unchosen.online.lastBox().text, "사용하실 아이템선택이 안되었습니다   ");
    EXPECT_TRUE(unchosen.windowOpen());
    EXPECT_FALSE(unchosen.window().cmdMenu[kUseItems].Enabled);

    ItemScreen playing(service);
    playing.open();
    optService_Click(playing.online.game, 0);
    // A running hand (S) makes use refuse with an error box and close the window, again without
    // sending anything.
    playing.online.game.GameInfo.HandState = "S";
    cmdMenu_Click(playing.online.game, kUseItems);
    EXPECT_EQ(playing.online.lastBox().caption, "아이템에러");
    EXPECT_FALSE(playing.windowOpen());

    // Neither refusal may produce a request to the use path.
    for (const test::ReceivedRequest& request : service.requests()) {
        EXPECT_NE(request.path, kUsePath);
    }
}

// Items raise the next hand's stake and bonus cards; the hand's end puts both back.
TEST(ItemUse, TheEffectsLastForTheNextHandOnly) {
    ScriptedService service;
    // Two of service item 1 and one of stake item 1 are held. svp2.asp is scripted so any request
    // the hand's end sends there gets an answer.
    service.replyEncoded(kListPath, "0^2^0^0^0^1^0^0^");
    service.reply(kUsePath, "Yes");
    service.reply("home/sub/svp2.asp", "OK");
    ItemScreen screen(service);
    Game& game = screen.online.game;
    screen.open();
    optService_Click(game, 1);
    optJumsu_Click(game, 1);
    cmdMenu_Click(game, kUseItems);
    EXPECT_EQ(service.requests().back().payload, "USE^김철수^1^1^");
    // Service code 1 gives three bonus cards and stake code 1 gives 300. SvcNum is stored as 3,
    // unlike the stake.
    EXPECT_EQ(game.GameInfo.ServicePiCount, 3);
    EXPECT_EQ(screen.setting("SvcNum"), "3");
    EXPECT_EQ(game.StakePerPoint, "300");

    // The item button is spent for now.
    const std::size_t boxes = screen.online.hp.dialogs.shown().size();
    // Starting a hand keeps the raised stake, and the hand begins with 51 in CardCount.
    GameWindow_ConnectTimers(game);
    진행_게임시작하기(game);
    EXPECT_EQ(game.GameInfo.CardCount, 51);
    EXPECT_EQ(game.StakePerPoint, "300");

    // A user win ends the hand. Flag, stake and bonus cards return to F, 100 and 1, the stored
    // SvcNum follows, and no new box appears.
    게임_결과(game, kUser, "W", "900", "0");
    EXPECT_EQ(game.GameInfo.ItemFlag, "F");
    EXPECT_EQ(game.StakePerPoint, "100");
    EXPECT_EQ(game.GameInfo.ServicePiCount, 1);
    EXPECT_EQ(screen.setting("SvcNum"), "1");
    EXPECT_EQ(screen.online.hp.dialogs.shown().size(), boxes);
}

TEST(ItemWindow, TheBoardsItemButtonOpensItAndTheStartButtonClosesIt) {
    ScriptedService service;
    service.replyEncoded(kListPath, "No");
    ItemScreen screen(service);
    Game& game = screen.online.game;
    GameWindow_ConnectTimers(game);
    // (430, 370) is the board's item button and (300, 400) its start button. Each is hit with
    // third argument 0 and then 1.
    Board_HitTest(game, 430, 370, 0);
    Board_HitTest(game, 430, 370, 1);
    ASSERT_TRUE(screen.windowOpen());

    Board_HitTest(game, 300, 400, 0);
    Board_HitTest(game, 300, 400, 1);
    EXPECT_FALSE(screen.windowOpen());
    // Starting from the board closes the item window and marks the hand running (S).
    EXPECT_EQ(game.GameInfo.HandState, "S");
}

}  // namespace
}  // namespace matgo
