/*
 * Tests the login window end to end against a scripted service: checking input, sending the name
 * and password, and acting on each kind of reply. LoginScreen activates a LoginWindow on a fresh
 * OnlineGame. logIn types both boxes and presses Enter in the password box. An encoded full reply
 * signs in online. ER refusals and unknown-member answers show their box. Name or build mismatches
 * keep the window with the boxes no longer as typed, and unreadable replies sign in offline. No
 * answer, a blocked account or a short reply ends the program and opens the closing page.
 */
#include "online/login.h"

#include <gtest/gtest.h>

#include <optional>

#include "online/wire_codec.h"
#include "online_game.h"
#include "shell/settings_scope.h"
#include "support/scripted_service.h"

namespace matgo {
namespace {

using test::OnlineGame;
using test::ScriptedService;

constexpr const char* kLoginPath = "home/sub/chk4.asp";
// Shown first whenever a reply cannot be read and the game signs in offline.
constexpr const char* kOfflineNotice =
    "벨모라맞고 게임서버가 응답이 없습니다   \r\n오프라인 버젼으로 실행하겠습니다\r\n\r\n"
    "오프라인버젼은 점수저장이 서버로 전송되지 않습니다\r\n서버확인후 바로 조치하도록 하겠습니다";
// Twelve bar-ended fields starting with 107 and the typed name. Tests serve it through
// Net_Encode(…, 3).
constexpr const char* kFullReply = "107|김철수|M|2|T|250000|10|5|1|3|77|T|";
constexpr const char* kNoAnswer =
    "벨모라맞고 로그인중 에러가 발생하였습니다 \r\n잠시후 다시 접속해 주시기 바랍니다   ";
// Page opened whenever login ends the program. Tests append it to the expected openings.
constexpr const char* kClosingPage = "redir.asp?no=6";

struct LoginScreen {
    explicit LoginScreen(const std::string& baseUrl) : online(baseUrl) {
        frmNet_Activate(online.game, window);
    }
    // Types both boxes and presses Enter in the password box.
    void logIn(const std::string& name, const std::string& password) {
        window.박스_로그인[kNameBox].Text = name;
        window.박스_로그인[kPasswordBox].Text = password;
        박스_로그인_KeyPress(online.game, window, kPasswordBox, kEnterKey);
    }
    // The program counts as ended once the game window unloads, which is separate from the login
    // window's own Loaded.
    bool programEnded() const { return !online.game.window.Loaded; }
    bool boxesAsTyped(const std::string& name, const std::string& password) const {
        return window.박스_로그인[kNameBox].Text == name &&
               window.박스_로그인[kPasswordBox].Text == password;
    }

    OnlineGame online;
    LoginWindow window{online.hp.canvases};
};

TEST(Login, ShowingTheWindowPlacesTheBannerAndFocusesTheName) {
    LoginScreen screen("http://127.0.0.1:1/");
    // The banner address is the base URL plus ad/login.asp, sized 350 by 84. The login picture
    // stays hidden until the page completes.
    EXPECT_EQ(screen.window.webLogin.Address, "http://127.0.0.1:1/ad/login.asp");
    EXPECT_EQ(screen.window.webLogin.Width, 350);
    EXPECT_EQ(screen.window.webLogin.Height, 84);
    EXPECT_FALSE(screen.window.picLogin.Visible);
    EXPECT_TRUE(screen.window.박스_로그인[kNameBox].HasFocus);
    EXPECT_EQ(screen.window.박스_로그인[kNameBox].BackColor, kFocusedBoxColour);

    webLogin_DocumentComplete(screen.window);
    EXPECT_TRUE(screen.window.picLogin.Visible);

    // Enter in the empty-password state moves on to the password box.
    EXPECT_TRUE(박스_로그인_KeyPress(screen.online.game, screen.window, kNameBox, kEnterKey));
    EXPECT_TRUE(screen.window.박스_로그인[kPasswordBox].HasFocus);
    EXPECT_EQ(screen.window.박스_로그인[kNameBox].BackColor, kBoxColour);
    screen.window.박스_로그인[kPasswordBox].Text = "pw";
    // Once the password box holds text, Enter in the name box returns false instead of moving
    // focus.
    EXPECT_FALSE(박스_로그인_KeyPress(screen.online.game, screen.window, kNameBox, kEnterKey));
}

TEST(Login, TheClickableAreasFlashTheirButtonAndAct) {
    LoginScreen screen("http://127.0.0.1:1/");
    Game& game = screen.online.game;
    // Left clicks at (28, 265) and (224, 314) open redir pages 1 and 2, and (300, 300) opens the
    // base URL. The right click and the click at (10, 10) open nothing.
    frmNet_MouseDown(game, screen.window, MouseButton::Left, 28, 265);
    frmNet_MouseDown(game, screen.window, MouseButton::Left, 224, 314);
    frmNet_MouseDown(game, screen.window, MouseButton::Left, 300, 300);
    frmNet_MouseDown(game, screen.window, MouseButton::Right, 240, 200);
    frmNet_MouseDown(game, screen.window, MouseButton::Left, 10, 10);
    EXPECT_EQ(
        screen.online.hp.shell.opened(),
        (std::vector<std::string>{"http://127.0.0.1:1/redir.asp?no=1",
                                  "http://127.0.0.1:1/redir.asp?no=2", "http://127.0.0.1:1/"}));
    const auto& drawn = static_cast<RecordingCanvas&>(*screen.window.Background.canvas);
    // At least two drawing operations record the clicked buttons being flashed.
    ASSERT_GE(drawn.operations().size(), 2u);
    EXPECT_TRUE(screen.online.hp.dialogs.shown().empty());

    // (342, 4) is the close spot: it ends the program and opens the closing page.
    frmNet_MouseDown(game, screen.window, MouseButton::Left, 342, 4);
    EXPECT_TRUE(screen.programEnded());
    EXPECT_EQ(screen.online.hp.shell.opened().back(), "http://127.0.0.1:1/redir.asp?no=6");
}

// Input the window must refuse, the single message expected, and the box index that should take
// focus.
struct RefusedInput {
    std::string name;
    std::string password;
    std::string message;
    int focused;
};

TEST(Login, InputIsCheckedBeforeAnythingIsSent) {
    const std::string separators =
        "벨모라맞고 [게임명]과 [비밀번호]에는 | 와 ^ 문자를 쓸 수 없습니다   \r\n다시 입력해 "
        "주십시요";
    // An empty name is reported before an empty password. A bar or caret in either box, or a
    // character the check rejects, gets its own message, and focus goes to the box at fault.
    const std::vector<RefusedInput> cases{
        {"", "pw", "벨모라맞고 [게임명]을 입력해 주십시요  ", kNameBox},
        {"", "", "벨모라맞고 [게임명]을 입력해 주십시요  ", kNameBox},
        {"김철수", "", "벨모라맞고 [비밀번호]를 입력해 주십시요 ", kPasswordBox},
        {"김|철수", "pw", separators, kNameBox},
        {"김철수", "p^w", separators, kPasswordBox},
        {"김철수🎴", "pw",
         "벨모라맞고 [게임명]과 [비밀번호]에 쓸 수 없는 문자가 들어 있습니다   \r\n다시 "
         "입력해 주십시요",
         kNameBox},
    };
    ScriptedService service;
    for (const RefusedInput& input : cases) {
        SCOPED_TRACE(input.name + " / " + input.password);
        LoginScreen screen(service.baseUrl());
        screen.logIn(input.name, input.password);
        EXPECT_EQ(screen.online.messages(), std::vector<std::string>{input.message});
        EXPECT_TRUE(screen.window.박스_로그인[static_cast<std::size_t>(input.focused)].HasFocus);
        // Refused input stays in the boxes, and the window stays loaded.
        EXPECT_TRUE(screen.boxesAsTyped(input.name, input.password));
        EXPECT_TRUE(screen.window.Loaded);
    }
    EXPECT_TRUE(service.requests().empty());
}

TEST(Login, NothingAnsweringEndsTheProgram) {
    // A closed loopback port and the silent listener's URL both give no usable answer, and each
    // must end the same way.
    test::SilentListener silent;
    const std::string closed =
        "http://127.0.0.1:" + std::to_string(test::ClosedLoopbackPort()) + "/";
    for (const std::string& base : {closed, silent.baseUrl()}) {
        SCOPED_TRACE(base);
        LoginScreen screen(base);
        Game& game = screen.online.game;
        MemorySettingsStore& store = screen.online.hp.settings;
        // A card speed of 10 is stored first so the check below can show the shutdown leaves it
        // untouched.
        store.write(kSettingsApplication, kSettingsSection, "PeSpeed", "10");
        screen.logIn("김철수", "pw");
        EXPECT_EQ(screen.online.messages(), std::vector<std::string>{kNoAnswer});
        EXPECT_EQ(screen.online.lastBox().caption, "벨모라맞고");
        EXPECT_TRUE(screen.programEnded());
        EXPECT_FALSE(game.OnlineMode);
        EXPECT_TRUE(game.Account.Name.empty());
        // Closed down: the closing page opened, the user's stored card speed left as it was.
        EXPECT_EQ(screen.online.hp.shell.opened(), std::vector<std::string>{base + kClosingPage});
        EXPECT_EQ(store.stored(kSettingsApplication, kSettingsSection, "PeSpeed"), "10");
    }
}

// A reply and how the login ends: the messages, whether the program ends, and whether the boxes
// keep what was typed.
struct ReplyCase {
    std::string label;
    std::string reply;  // as sent on the wire
    // Answer scripted for the box, if any; without one the dialog's default is used.
    std::optional<MessageAnswer> answer;
    std::vector<std::string> messages;
    bool programEnds;
    bool boxesKept;
    // Pages opened before the closing page; the loop appends the closing page when programEnds is
    // set.
    std::vector<std::string> opened;
};

TEST(Login, RepliesThatDoNotSignIn) {
    const std::string mismatch =
        "벨모라맞고 로그인정보가 올바르지 않습니다 \r\n다시 접속해 주시기 바랍니다   ";
    const std::string badBuild =
        "버젼정보가 올바르지 않습니다 \r\n계속 본 메세지가 나오신다면 벨모라맞고를 삭제하신후   "
        "\r\n다시 설치하신후 접속해주세요";
    const std::string unknown =
        "접속하신 정보와 일치하는 회원이 존재하지 않습니다\r\n정보분실 및 신규가입은 "
        "홈페이지에서 가능합니다  \r\n\r\n무료가입을 하시겠습니까?";
    const std::string loadingError =
        "게임정보 로딩중 에러가 발생하였습니다 \r\n잠시후 다시 접속해 주시기 바랍니다   ";
    ScriptedService service;
    // Six values and a trailing bar split into seven fields, too few to sign in.
    const std::string encodedShort = Net_Encode("107|김철수|M|1|T|1000|", 3).value();
    // ER replies carry a message and then a flag: 0 keeps the program running and 1 ends it. N
    // asks about joining, and Yes opens redir page 1 and ends. Name and build mismatches and a
    // non-integer balance are checked after decoding.
    const std::vector<ReplyCase> cases{
        {"unknown, no", "N", MessageAnswer::No, {unknown}, false, true, {}},
        {"unknown, yes",
         "N",
         MessageAnswer::Yes,
         {unknown},
         true,
         true,
         {service.baseUrl() + "redir.asp?no=1"}},
        {"wrong password",
         "ER|비밀번호가 틀렸습니다|0",
         {},
         {"비밀번호가 틀렸습니다"},
         false,
         true,
         {}},
        {"blocked", "ER|차단된 계정입니다|1", {}, {"차단된 계정입니다"}, true, true, {}},
        {"name mismatch",
         Net_Encode("107|이영희|F|1|T|1000|0|0|0|0|0|F|", 3).value(),
         {},
         {mismatch},
         false,
         false,
         {}},
        {"bad build",
         Net_Encode("v107|김철수|F|1|T|1000|0|0|0|0|0|F|", 3).value(),
         {},
         {badBuild},
         false,
         false,
         {}},
        {"seven fields", encodedShort, {}, {loadingError}, true, true, {}},
        {"broken balance",
         Net_Encode("107|김철수|F|1|T|12.5|0|0|0|0|0|F|", 3).value(),
         {},
         {loadingError},
         true,
         true,
         {}},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The one service is rescripted each case, so each login sees only its own reply.
        service.reply(kLoginPath, c.reply);
        LoginScreen screen(service.baseUrl());
        if (c.answer) {
            screen.online.hp.dialogs.script(*c.answer);
        }
        screen.logIn("김철수", "pw");
        EXPECT_EQ(screen.online.messages(), c.messages);
        EXPECT_EQ(screen.programEnded(), c.programEnds);
        EXPECT_EQ(screen.boxesAsTyped("김철수", "pw"), c.boxesKept);
        // The login window itself stays loaded in all these cases.
        EXPECT_TRUE(screen.window.Loaded);
        std::vector<std::string> opened = c.opened;
        if (c.programEnds) {
            opened.push_back(service.baseUrl() + kClosingPage);
        }
        EXPECT_EQ(screen.online.hp.shell.opened(), opened);
        // No case signs in as the typed name.
        EXPECT_NE(screen.online.game.Account.Name, "김철수");
    }
    // The login payload is the name, the password and 001, each followed by a bar.
    EXPECT_EQ(service.requests().back().payload, "김철수|pw|001|");
}

TEST(Login, RefusalsShowTheirMessageUndecodedAndCritical) {
    ScriptedService service;
    service.reply(kLoginPath, "ER|잠시 후 다시 시도하세요|0");
    LoginScreen screen(service.baseUrl());
    screen.logIn("김철수", "pw");
    // ER messages are shown as sent, with no decoding, under a critical icon.
    EXPECT_EQ(screen.online.lastBox().icon, MessageIcon::Critical);
    EXPECT_EQ(screen.online.lastBox().caption, "벨모라맞고");
}

TEST(Login, AFullReplySignsInWithTheServersFigures) {
    ScriptedService service;
    service.reply(kLoginPath, Net_Encode(kFullReply, 3).value());
    LoginScreen screen(service.baseUrl());
    screen.logIn("김철수", "pw");

    const Game& game = screen.online.game;
    EXPECT_TRUE(screen.online.messages().empty());
    EXPECT_TRUE(game.OnlineMode);
    // Success unloads the login window but not the game.
    EXPECT_FALSE(screen.window.Loaded);
    EXPECT_FALSE(screen.programEnded());
    EXPECT_EQ(game.Account.Name, "김철수");
    EXPECT_EQ(game.Account.Password, "pw");
    EXPECT_EQ(game.Account.Balance, "250000");
    EXPECT_EQ(game.Account.Character, 2);
    EXPECT_EQ(game.Account.Wins, "10");
    EXPECT_EQ(game.Account.IndexScore, "77");
    EXPECT_EQ(game.Players[kUser].Money, "250000");
}

TEST(Login, RepliesThatCannotBeUnderstoodSignInOffline) {
    ScriptedService service;
    // A reply missing its final bar and an HTML error page with status 500 both count as
    // unreadable.
    const std::vector<std::pair<std::string, int>> replies{
        {Net_Encode("107|김철수|M|2|T|250000|10|5|1|3|77|T", 3).value(), 200},
        {"<html><body>Internal Server Error</body></html>", 500},
    };
    for (const auto& [reply, status] : replies) {
        SCOPED_TRACE(reply);
        service.reply(kLoginPath, reply, status);
        LoginScreen screen(service.baseUrl());
        screen.logIn("김철수", "pw");
        const Game& game = screen.online.game;
        // The game window's set-up follows with its own question to a member outside the contest.
        ASSERT_FALSE(screen.online.messages().empty());
        EXPECT_EQ(screen.online.messages().front(), kOfflineNotice);
        EXPECT_FALSE(game.OnlineMode);
        EXPECT_FALSE(screen.window.Loaded);
        // The offline sign-in keeps the typed password but takes the offline name, a balance of
        // 100000 and contest F.
        EXPECT_EQ(game.Account.Name, "임시게임명");
        EXPECT_EQ(game.Account.Password, "pw");
        EXPECT_EQ(game.Account.Balance, "100000");
        EXPECT_EQ(game.Account.ContestEntered, "F");
    }
}

TEST(Login, ANewerBuildStartsTheUpdaterWhenItIsInstalled) {
    ScriptedService service;
    // Build 108 triggers the update path. The updater at RunPath plus RunUp is registered as a
    // file, so it is started with UpdaterArgument before the closing page opens.
    service.reply(kLoginPath, Net_Encode("108|김철수|M|2|T|250000|10|5|1|3|77|T|", 3).value());
    LoginScreen screen(service.baseUrl());
    Game& game = screen.online.game;
    game.Online.UpdaterArgument = "from-settings";
    const std::string updater = game.Program.RunPath + game.Program.RunUp;
    screen.online.hp.files.addFile(updater);
    screen.logIn("김철수", "pw");

    EXPECT_EQ(screen.online.lastBox().caption, "벨모라맞고 업데이트");
    using Opened = RecordingShell::Opened;
    EXPECT_EQ(screen.online.hp.shell.log(),
              (std::vector<Opened>{{updater, "from-settings", false},
                                   {service.baseUrl() + kClosingPage, "", true}}));
    EXPECT_TRUE(screen.programEnded());
    EXPECT_TRUE(screen.window.Loaded);
}

TEST(Login, ANewerBuildWithoutTheUpdaterAsksForAReinstallAndSignsIn) {
    ScriptedService service;
    service.reply(kLoginPath, Net_Encode("108|김철수|M|2|T|250000|10|5|1|3|77|T|", 3).value());
    LoginScreen screen(service.baseUrl());
    // Without the updater file, only the reinstall box shows, nothing opens, and sign-in goes on
    // with the reply's balance.
    screen.logIn("김철수", "pw");

    ASSERT_EQ(screen.online.hp.dialogs.shown().size(), 1u);
    EXPECT_EQ(screen.online.lastBox().caption, "벨모라맞고 재설치\"");
    EXPECT_TRUE(screen.online.hp.shell.opened().empty());
    EXPECT_FALSE(screen.programEnded());
    EXPECT_FALSE(screen.window.Loaded);
    EXPECT_EQ(screen.online.game.Account.Balance, "250000");
}

}  // namespace
}  // namespace matgo
