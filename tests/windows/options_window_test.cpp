/*
 * Tests the options window opened from the board through a signed-in game. They check that it
 * shows the game's sound, card speed, character and level; that it stops the turn countdown while
 * open and restarts it on close only if it had been running; that Cancel throws every choice away;
 * and what Apply does with each value, including that card speed reaches the game at once but is
 * written to the settings only when the game window unloads. The stored level is also checked at
 * sign-in.
 */
#include "windows/options_window.h"

#include <gtest/gtest.h>

#include "engine/turn.h"
#include "shell/board_buttons.h"
#include "shell/close_down.h"
#include "signed_in_game.h"

namespace matgo {
namespace {

using test::SignedInGame;

struct OptionsTable : SignedInGame {
    // A hit at (700, 10) lands on the options button; open() then returns the window the game
    // holds in OptionsForm, so it is used again to reopen after a close.
    OptionsWindow& open() {
        Board_HitTest(game, 700, 10, 0);
        return *game.OptionsForm;
    }
    // The user's turn has begun and its countdown runs.
    void userTurn() {
        // HandState "S" with the turn timer started is the state the countdown tests treat as the
        // user's turn.
        game.GameInfo.HandState = "S";
        타이머_차례시작(game, "0");
    }
    // The turn marker's Tag holds the number of countdown ticks as text; std::stoi throws if it is
    // not a number.
    int ticksSeen() const { return std::stoi(game.window.쉐입_차례표시.Tag); }
};

TEST(OptionsWindow, TheOptionsButtonOpensItWithTheGamesValues) {
    OptionsTable t;
    t.game.SoundFlag = "F";
    t.game.CardSpeed = 25;
    t.game.Account.SelectedCharacter = 3;
    OptionsWindow& window = t.open();

    EXPECT_EQ(t.hp.windows.log().back(), "show options");
    EXPECT_TRUE(window.Loaded);
    EXPECT_EQ(window.Caption, " 게임옵션");
    // SoundFlag "F" selects the off button and clears the on button.
    EXPECT_FALSE(window.옵션_사운드[kSoundOn].Value);
    EXPECT_TRUE(window.옵션_사운드[kSoundOff].Value);
    EXPECT_EQ(window.슬라_패속도.Value, 25);
    EXPECT_EQ(window.슬라_패속도.Max, 300);
    EXPECT_EQ(window.CharacterChoice, 3);
    // The preview: cell of character 3 in the row of a male user, magenta left out.
    const auto& preview = static_cast<RecordingCanvas&>(*window.picChar.canvas).operations();
    ASSERT_GE(preview.size(), 2u);
    EXPECT_EQ(preview[0].kind, CanvasOperation::Kind::Clear);
    EXPECT_EQ(preview[1].picture, "img_Avatas.gif");
    // Cells are 100 wide, so character 3 starts at x = 3 × 100 = 300; y = 0 is the male row,
    // matching the fixture's "M".
    EXPECT_EQ(preview[1].source, (Rect{300, 0, 100, 120}));
    EXPECT_EQ(preview[1].destination, (Rect{0, 0, 100, 120}));
    EXPECT_EQ(preview[1].transparent, kMagenta);
}

TEST(OptionsWindow, TheTurnCountdownStandsStillWhileItIsOpen) {
    // Run once closing with Apply and once with Cancel, since either close must restart the
    // countdown.
    for (const int button : {kApplyOptions, kCancelOptions}) {
        SCOPED_TRACE(button);
        OptionsTable t;
        t.userTurn();
        t.hp.loop.wait(3);
        ASSERT_EQ(t.ticksSeen(), 3);
        t.open();
        EXPECT_FALSE(t.game.window.겜차례타이머.Enabled());
        // A minute with the window open adds no tick, so the count stays at 3.
        t.hp.loop.wait(60);
        EXPECT_EQ(t.ticksSeen(), 3);

        버튼_메뉴_Click(t.game, button);
        EXPECT_FALSE(t.game.OptionsForm->Loaded);
        EXPECT_EQ(t.hp.windows.log().back(), "unload options");
        EXPECT_TRUE(t.game.window.겜차례타이머.Enabled());
        t.hp.loop.wait(1);
        // One more second gives 4, not 1: the countdown resumes where it stopped rather than
        // starting over.
        EXPECT_EQ(t.ticksSeen(), 4);
    }
}

TEST(OptionsWindow, ATimerThatWasNotRunningStaysStopped) {
    OptionsTable t;
    t.open();
    버튼_메뉴_Click(t.game, kCancelOptions);
    // No turn was started, so the timer was off when the window opened and closing must not turn
    // it on.
    EXPECT_FALSE(t.game.window.겜차례타이머.Enabled());
}

TEST(OptionsWindow, CancelChangesNothing) {
    OptionsTable t;
    const std::optional<std::string> storedSound = t.stored("Snd");
    const std::int16_t character = t.game.Account.SelectedCharacter;
    OptionsWindow& window = t.open();
    // Clearing the board's record makes the last check prove that Cancel drew nothing.
    t.board().forget();
    옵션_사운드_Click(t.game, kSoundOff);
    window.슬라_패속도.Value = 0;
    btnArrow_Click(t.game, kNextCharacter);
    버튼_메뉴_Click(t.game, kCancelOptions);

    // "T" and 40 are the signed-in defaults; they survive the changes made in the window.
    EXPECT_EQ(t.game.SoundFlag, "T");
    EXPECT_EQ(t.game.CardSpeed, 40);
    EXPECT_EQ(t.game.Account.SelectedCharacter, character);
    EXPECT_EQ(t.stored("Snd"), storedSound);
    EXPECT_TRUE(t.board().operations().empty());
}

TEST(OptionsWindow, TheCharacterArrowsWrapAround) {
    const struct {
        std::int16_t from;
        int arrow;
        std::int16_t to;
    } rows[] = {
        {4, kNextCharacter, 0},
        {0, kPreviousCharacter, 4},
        {2, kNextCharacter, 3},
        {2, kPreviousCharacter, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.from);
        OptionsTable t;
        t.game.Account.SelectedCharacter = row.from;
        OptionsWindow& window = t.open();
        btnArrow_Click(t.game, row.arrow);
        EXPECT_EQ(window.CharacterChoice, row.to);
        const auto& preview = static_cast<RecordingCanvas&>(*window.picChar.canvas).operations();
        EXPECT_EQ(preview.back().kind, CanvasOperation::Kind::Refresh);
        // The draw just before the final Refresh shows the new cell, e.g. 4 to 0 gives left 0 and
        // 2 to 3 gives 300.
        EXPECT_EQ(preview[preview.size() - 2].source.left, row.to * 100);
    }
}

TEST(OptionsWindow, SoundIsStoredAtOnceAndCardSpeedOnlyAtClose) {
    OptionsTable t;
    OptionsWindow& window = t.open();
    옵션_사운드_Click(t.game, kSoundOff);
    window.슬라_패속도.Value = 0;
    버튼_메뉴_Click(t.game, kApplyOptions);

    EXPECT_EQ(t.stored("Snd"), "F");
    EXPECT_EQ(t.game.SoundFlag, "F");
    EXPECT_EQ(t.game.CardSpeed, 0);
    // Apply gives the game the new speed but does not store "0" yet.
    EXPECT_NE(t.stored("PeSpeed"), "0");
    t.hp.loop.wait(60);
    EXPECT_EQ(t.game.CardSpeed, 0);

    GameWindow_Unload(t.game);
    EXPECT_EQ(t.stored("PeSpeed"), "40");
}

TEST(OptionsWindow, ANewCharacterIsDrawnOnTheBoard) {
    OptionsTable t;
    t.open();
    t.board().forget();
    btnArrow_Click(t.game, kNextCharacter);  // 2 -> 3
    버튼_메뉴_Click(t.game, kApplyOptions);

    EXPECT_EQ(t.game.Account.SelectedCharacter, 3);
    // Character keeps the server's value 2 while SelectedCharacter and the user's avatar take the
    // new 3.
    EXPECT_EQ(t.game.Account.Character, 2);
    EXPECT_EQ(t.game.Players[kUser].Avatar, 3);
    const auto& drawn = t.board().operations();
    const auto avatar = std::find_if(drawn.begin(), drawn.end(), [](const CanvasOperation& op) {
        return op.picture == "img_Avatas.gif";
    });
    ASSERT_NE(avatar, drawn.end());
    EXPECT_EQ(avatar->source, (Rect{300, 0, 100, 120}));
    // (698, 478, 100, 120) is the user's avatar spot on the board; the same rect is repainted just
    // before.
    EXPECT_EQ(avatar->destination, (Rect{698, 478, 100, 120}));
    EXPECT_EQ(avatar->transparent, kMagenta);
    // The board was repainted under it first.
    ASSERT_NE(avatar, drawn.begin());
    EXPECT_EQ(std::prev(avatar)->destination, (Rect{698, 478, 100, 120}));

    // Choosing the server's own character again draws it again.
    t.open();
    btnArrow_Click(t.game, kPreviousCharacter);
    버튼_메뉴_Click(t.game, kApplyOptions);
    EXPECT_EQ(t.game.Account.SelectedCharacter, 2);
    EXPECT_EQ(t.game.Players[kUser].Avatar, 2);
}

TEST(OptionsWindow, TheLevelIsShownAndStoredOnApplyOnly) {
    OptionsTable t;
    OptionsWindow& window = t.open();
    EXPECT_EQ(window.LevelFrame.Caption, "상대 수준");
    EXPECT_EQ(window.LevelOption[kNormalLevel].Caption, "보통");
    EXPECT_EQ(window.LevelOption[kExpertLevel].Caption, "고수");
    EXPECT_TRUE(window.LevelOption[kNormalLevel].Value);
    EXPECT_FALSE(window.LevelOption[kExpertLevel].Value);

    // The radio buttons follow the choice at once, but the game's Level and the stored setting
    // change only on Apply.
    Options_ChooseLevel(t.game, kExpertLevel);
    EXPECT_FALSE(window.LevelOption[kNormalLevel].Value);
    버튼_메뉴_Click(t.game, kCancelOptions);
    EXPECT_EQ(t.game.Level, ComputerLevel::Normal);
    EXPECT_EQ(t.stored("Level"), std::nullopt);

    t.open();
    Options_ChooseLevel(t.game, kExpertLevel);
    버튼_메뉴_Click(t.game, kApplyOptions);
    EXPECT_EQ(t.game.Level, ComputerLevel::Expert);
    EXPECT_EQ(t.stored("Level"), "expert");
    // Reopening after Apply shows the stored expert level selected.
    EXPECT_TRUE(t.open().LevelOption[kExpertLevel].Value);
}

// The sign-in reads the stored level; anything but the expert's word is the described computer.
TEST(OptionsWindow, TheStoredLevelIsReadAtSignIn) {
    const struct {
        const char* stored;
        ComputerLevel level;
    } rows[] = {{"expert", ComputerLevel::Expert},
                {"normal", ComputerLevel::Normal},
                {"master", ComputerLevel::Normal}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        test::SignedInGame t;
        // The setting is written before the second Login_Store, which reads it during sign-in.
        t.hp.settings.write(kSettingsApplication, kSettingsSection, "Level", row.stored);
        LoginFields fields = Login_OfflineFields();
        Login_Store(t.game, fields, fields[1], "pw");
        EXPECT_EQ(t.game.Level, row.level);
    }
}

}  // namespace
}  // namespace matgo
