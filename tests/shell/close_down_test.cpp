/*
 * Checks the game's close-down: whichever route closes the game, the close-down runs once and in a
 * fixed order, and a further unload request during or after it adds nothing. Journal acts as
 * settings store, shell, window host and event sink together. Settings writes, opened pages,
 * unloaded forms and the closing event therefore land in one ordered log that the tests compare
 * against. ClosingGame builds a loaded game on the headless platform with the login window open.
 * signIn signs in offline, sets a card speed and clears the log, so only the close-down is
 * recorded.
 */
#include "shell/close_down.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/start_request.h"
#include "online/login.h"
#include "online/login_store.h"
#include "opponent/computer_decisions.h"
#include "platform/headless/headless_platform.h"
#include "shell/board_buttons.h"
#include "shell/settings_scope.h"
#include "shell/start_tables.h"
#include "shell/start_up.h"
#include "windows/options_window.h"

namespace matgo {
namespace {

using Log = std::vector<std::string>;

constexpr const char* kBase = "https://game.example/";
// The page the close-down posts first; fromClosingPage starts its slice at this post.
const std::string kClosingPage = std::string(kBase) + "redir.asp?no=6";

// The settings writes, the pages opened, the windows dropped and the closing event, in one log.
struct Journal final : SettingsStore, Shell, WindowHost, GameEvents {
    SettingsStatus read(std::string_view application, std::string_view section,
                        std::string_view key, std::string& value) override {
        return memory.read(application, section, key, value);
    }
    bool write(std::string_view application, std::string_view section, std::string_view key,
               std::string_view value) override {
        // Only writes to the game's own section are logged, so writes to other sections cannot
        // change the expected logs.
        if (section == kSettingsSection) {
            add("write " + std::string(key) + "=" + std::string(value));
        }
        return memory.write(application, section, key, value);
    }
    bool open(const std::string& target, const std::string&) override {
        add("open " + target);
        return true;
    }
    bool openPost(const std::string& address) override {
        add("post " + address);
        // onPost lets a test act inside the close-down, right after the closing page is posted.
        if (onPost) {
            onPost();
        }
        return true;
    }
    void unloaded(FormId form) override {
        add(form == FormId::Game ? "unload game" : "unload other");
    }
    void windowClosing() override { add("closing"); }

    void add(std::string line) { lines.push_back(std::move(line)); }
    // The log from the closing page on.
    Log fromClosingPage() const {
        // If the post was never logged, find returns end and the slice is empty, which equals no
        // expected log.
        const auto at = std::find(lines.begin(), lines.end(), "post " + kClosingPage);
        return {at, lines.end()};
    }

    MemorySettingsStore memory;
    Log lines;
    std::function<void()> onPost;
};

// A started game whose close-down can be read from one journal.
struct ClosingGame {
    ClosingGame() {
        Start_FillTables(game);
        game.Urls.setBase(kBase);
        frmGame_Load(game);
        // These are set after frmGame_Load, so window and event calls made while loading do not
        // reach the journal.
        game.windows = &journal;
        game.events = &journal;
        game.LoginForm.emplace(hp.canvases);
        frmNet_Activate(game, *game.LoginForm);
    }

    // Signed in offline, then the user set the card speed with the arrow keys.
    void signIn() {
        hp.dialogs.script(MessageAnswer::No);  // the contest question
        Login_Store(game, Login_OfflineFields(), "김철수", "pw");
        frmNet_Unload(game, *game.LoginForm);
        game.CardSpeed = 7;
        // Clearing drops the sign-in's own entries, so the log afterwards holds only what the
        // close-down does.
        journal.lines.clear();
    }

    HeadlessPlatform hp;
    Journal journal;
    // The journal fills two of the Platform's slots, so one object receives both kinds of calls.
    Game game{Platform{hp.loop, hp.clock, hp.dialogs, journal, hp.files, hp.canvases, journal,
                       hp.http, hp.audio, hp.screen}};
};

// The close-down expected after signIn: the closing page, the card speed 7 set in signIn and the
// stake 100, then the other form, the closing event and finally the game form.
const Log kSignedInCloseDown{"post " + kClosingPage, "write PeSpeed=7", "write JumDang=100",
                             "unload other",         "closing",         "unload game"};

struct Way {
    const char* name;
    bool signedIn;
    std::function<void(ClosingGame&)> close;
};

// Each way runs on a fresh game. A second GameWindow_Unload afterwards must add nothing to the
// log, which shows the close-down is not repeated.
TEST(CloseDown, EveryWayOfClosingClosesDownOnceInOrder) {
    const std::vector<Way> ways{
        {"exit button", true, [](ClosingGame& c) { Board_HitTest(c.game, 760, 10, 0); }},
        {"idle time-out", true,
         [](ClosingGame& c) {
             // Arms the idle timer and runs the headless loop until that timer has unloaded the
             // window.
             Idle_Arm(c.game, true);
             c.hp.loop.runUntil([&c] { return !c.game.window.Loaded; });
         }},
        {"short balance", true,
         [](ClosingGame& c) {
             // With balance and money both at 0, starting a game takes the short-balance route,
             // which closes the game.
             c.game.Account.Balance = "0";
             c.game.Players[kUser].Money = "0";
             진행_게임시작하기(c.game);
         }},
        {"window close box", true, [](ClosingGame& c) { GameWindow_Unload(c.game); }},
        {"login close area", false,
         [](ClosingGame& c) {
             // A left press at this point of the login form is taken as its close area.
             frmNet_MouseDown(c.game, *c.game.LoginForm, MouseButton::Left, 302, 4);
         }},
        {"login close box", false,
         [](ClosingGame& c) { frmNet_Closed(c.game, *c.game.LoginForm); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ClosingGame c;
        if (way.signedIn) {
            c.signIn();
        }
        way.close(c);
        const Log before = c.journal.lines;
        GameWindow_Unload(c.game);
        EXPECT_EQ(c.journal.lines, before);
        EXPECT_FALSE(c.game.window.Loaded);
        // Exactly one closing event, whichever way closed the game.
        EXPECT_EQ(std::count(before.begin(), before.end(), "closing"), 1);
        // Before the sign-in the game holds no settings of the user's: nothing is written.
        const Log expected =
            way.signedIn ? kSignedInCloseDown
                         : Log{"post " + kClosingPage, "unload other", "closing", "unload game"};
        EXPECT_EQ(c.journal.fromClosingPage(), expected);
    }
}

TEST(CloseDown, ACloseDownStartedWhileOneRunsDoesNothing) {
    ClosingGame c;
    c.signIn();
    // Unloading again from inside the first close-down, just after its page post, must add
    // nothing: the log equals one plain close-down.
    c.journal.onPost = [&c] { GameWindow_Unload(c.game); };
    GameWindow_Unload(c.game);
    EXPECT_EQ(c.journal.lines, kSignedInCloseDown);
}

TEST(CloseDown, TheOwnedWindowsCloseAndNoTimerRunsOn) {
    ClosingGame c;
    c.signIn();
    c.game.window.겜차례타이머.setEnabled(true);
    c.game.window.tmrHuu.setEnabled(true);
    Board_HitTest(c.game, 700, 10, 0);  // the options window, over the running turn
    ASSERT_TRUE(c.game.OptionsForm && c.game.OptionsForm->Loaded);

    GameWindow_Unload(c.game);
    EXPECT_FALSE(c.game.OptionsForm->Loaded);
    EXPECT_FALSE(c.game.TodayForm->Loaded);
    EXPECT_FALSE(c.game.LoginForm->Loaded);
    const std::uint64_t fired = c.hp.loop.timersFired();
    // A condition that is never true runs the loop to its limit of 3600 and returns false. An
    // unchanged fired count then shows that no timer is still running.
    EXPECT_FALSE(c.hp.loop.runUntil([] { return false; }, 3600));
    EXPECT_EQ(c.hp.loop.timersFired(), fired);
}

TEST(CloseDown, AFailingSettingsStoreDoesNotStopTheCloseDown) {
    ClosingGame c;
    c.signIn();
    // Every read and write fails, yet the close-down still reaches its last step and leaves the
    // window unloaded.
    c.journal.memory.failWrites = true;
    c.journal.memory.failReads = true;
    GameWindow_Unload(c.game);
    EXPECT_EQ(c.journal.lines.back(), "unload game");
    EXPECT_FALSE(c.game.window.Loaded);
}

}  // namespace
}  // namespace matgo
