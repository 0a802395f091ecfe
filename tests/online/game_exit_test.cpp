/*
 * Tests how the game asks before closing and how leaving reports the exit to the service.
 * Exit_Confirm runs over table cases built from the hand state and item flag, with a scripted
 * dialog answer. Each case checks the single message box shown and whether the game window
 * unloads. 게임_퇴장 runs against a ScriptedService that records requests, and the payload must carry
 * the chosen character. Calls that overlap send only one report, and an offline sign-in or an
 * unreachable service still closes the window.
 */
#include "online/game_exit.h"

#include <gtest/gtest.h>

#include <optional>

#include "online_game.h"
#include "shell/board_buttons.h"
#include "support/scripted_service.h"

namespace matgo {
namespace {

using test::OnlineGame;
using test::ScriptedService;

// Path the exit report goes to, relative to the service's base URL; the tests match recorded
// request paths against it.
constexpr const char* kExitPath = "home/sub/lgo.asp";

// One row of the confirmation table: the state set before Exit_Confirm, the answer scripted for
// the box (none when only Ok is offered), the box expected, and whether the game should close.
struct ConfirmCase {
    std::string label;
    std::string handState;
    std::string itemFlag;
    std::optional<MessageAnswer> answer;
    std::string text;
    std::string caption;
    MessageButtons buttons;
    bool exits;
};

TEST(ExitConfirmation, AsksAccordingToTheHandAndTheItemsInUse) {
    const std::string running =
        "벨모라맞고 게임이 현재 진행중에 있습니다\r\n벨모라맞고를 종료하시겠습니까?";
    const std::string itemQuestion =
        "현재 아이템이 사용된 상태입니다\r\n지금 종료하시면 사용된 아이템은 소멸됩니다   "
        "\r\n\r\n벨모라맞고를 종료하시겠습니까?  ";
    // Hand state S gives the running-hand question, with an item notice appended when the item
    // flag is T. F with flag F only says goodbye with Ok and still exits. F with flag T asks about
    // losing the items.
    const std::vector<ConfirmCase> cases{
        {"hand running, yes", "S", "F", MessageAnswer::Yes, running, "벨모라맞고",
         MessageButtons::YesNo, true},
        {"hand running with an item, no", "S", "T", MessageAnswer::No,
         running + "\r\n\r\n현재 사용중인 아이템은 모두 소멸됩니다   ", "벨모라맞고",
         MessageButtons::YesNo, false},
        {"idle", "F", "F", std::nullopt,
         "벨모라맞고 재미있으셨나요? ^^\r\n이용해 주셔서 감사합니다     ", "벨모라맞고종료",
         MessageButtons::Ok, true},
        {"idle with an item, yes", "F", "T", MessageAnswer::Yes, itemQuestion, "벨모라맞고종료",
         MessageButtons::YesNo, true},
        {"idle with an item, no", "F", "T", MessageAnswer::No, itemQuestion, "벨모라맞고종료",
         MessageButtons::YesNo, false},
    };
    for (const ConfirmCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh game per case keeps each case's box count and window state apart.
        OnlineGame online("http://127.0.0.1:1/");
        online.game.GameInfo.HandState = c.handState;
        online.game.GameInfo.ItemFlag = c.itemFlag;
        if (c.answer) {
            online.hp.dialogs.script(*c.answer);
        }
        Exit_Confirm(online.game);
        // ASSERT stops the case here, so lastBox is never read when no box was shown.
        ASSERT_EQ(online.hp.dialogs.shown().size(), 1u);
        EXPECT_EQ(online.lastBox().text, c.text);
        EXPECT_EQ(online.lastBox().caption, c.caption);
        EXPECT_EQ(online.lastBox().buttons, c.buttons);
        // Loaded and Visible both follow the expected exit: a closed game is unloaded and hidden.
        EXPECT_EQ(online.game.window.Loaded, !c.exits);
        EXPECT_EQ(online.game.window.Visible, !c.exits);
    }
}

TEST(ExitConfirmation, TheBoardsExitButtonAsks) {
    OnlineGame online("http://127.0.0.1:1/");
    // (770, 10) lands on the board's exit button. The idle caption appears, and with no answer
    // scripted the game still ends unloaded.
    EXPECT_TRUE(Board_HitTest(online.game, 770, 10, 0));
    EXPECT_EQ(online.lastBox().caption, "벨모라맞고종료");
    EXPECT_FALSE(online.game.window.Loaded);
}

TEST(GameExit, ReportsTheExitWithTheNewlyChosenCharacter) {
    ScriptedService service;
    service.reply(kExitPath, "OK");
    // The pairs map the selected character to the expected payload field: 1 is sent as F, and 3 as
    // 3.
    for (const auto& [selected, field] : {std::pair{1, "F"}, std::pair{3, "3"}}) {
        OnlineGame online(service.baseUrl());
        online.signIn("김철수", "100000");
        online.game.Account.SelectedCharacter = static_cast<std::int16_t>(selected);
        // The leaving waits at least a second on the loop's clock, measured from here.
        const double before = online.hp.loop.now();
        게임_퇴장(online.game);
        // Payload fields are OK, 001, the name and the character field, each followed by a bar.
        EXPECT_EQ(service.requests().back().payload, std::string("OK|001|김철수|") + field + "|");
        EXPECT_FALSE(online.game.window.Loaded);
        EXPECT_GE(online.hp.loop.now() - before, 1.0);
    }
}

// The system's request to end can come while the exit button's leaving waits its second.
TEST(GameExit, LeavingAgainWhileLeavingReportsNothingMore) {
    ScriptedService service;
    service.reply(kExitPath, "OK");
    OnlineGame online(service.baseUrl());
    online.signIn("김철수", "100000");
    // The posted call runs from the loop while the first direct call waits, and the second direct
    // call follows. Only one request may reach the exit path.
    online.hp.loop.post([&] { 게임_퇴장(online.game); });
    게임_퇴장(online.game);
    게임_퇴장(online.game);
    std::size_t reports = 0;
    for (const auto& request : service.requests()) {
        reports += request.path == kExitPath ? 1 : 0;
    }
    EXPECT_EQ(reports, 1u);
    EXPECT_FALSE(online.game.window.Loaded);
}

TEST(GameExit, OfflineOrUnansweredTheGameStillCloses) {
    ScriptedService service;
    OnlineGame offline(service.baseUrl());
    // The false third argument signs in offline, so leaving sends no request at all.
    offline.signIn("김철수", "100000", false);
    게임_퇴장(offline.game);
    EXPECT_TRUE(service.requests().empty());
    EXPECT_FALSE(offline.game.window.Loaded);

    // A closed loopback port makes the report fail. The game still closes, and no error box is
    // shown.
    OnlineGame unanswered("http://127.0.0.1:" + std::to_string(test::ClosedLoopbackPort()) + "/");
    unanswered.signIn("김철수", "100000");
    게임_퇴장(unanswered.game);
    EXPECT_TRUE(unanswered.hp.dialogs.shown().empty());
    EXPECT_FALSE(unanswered.game.window.Loaded);
}

}  // namespace
}  // namespace matgo
