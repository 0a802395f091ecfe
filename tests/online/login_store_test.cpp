/*
 * Tests Login_Store, which fills the game's account, user player, rules and settings from sign-in
 * fields. The LoginStore fixture provides a headless platform with in-memory settings. store
 * writes a setting under the game's own application and section before a test signs in. Offline
 * sign-in passes Login_OfflineFields, which gives fixed offline figures, while the online test
 * passes a twelve-field reply. The tests also check the chat lines posted, the board buttons
 * drawn, and the contest question, which is asked at most once per run.
 */
#include "online/login_store.h"

#include <gtest/gtest.h>

#include <string>

#include "opponent/recorded_drawing.h"
#include "platform/headless/headless_platform.h"
#include "shell/settings_scope.h"

namespace matgo {
namespace {

class LoginStore : public testing::Test {
  protected:
    // The base URL is set so the contest page link can be checked against matgo.test.
    LoginStore() { game.Urls.setBase("http://matgo.test/"); }

    void store(std::string_view key, std::string_view value) {
        hp.settings.write(kSettingsApplication, kSettingsSection, key, value);
    }

    bool chatHas(std::string_view line) {
        // Substring match on the whole chat text, so a line counts wherever it appears.
        return game.window.채팅출력창.text().find(line) != std::string::npos;
    }

    HeadlessPlatform hp;
    Game game{hp.services()};
};

TEST_F(LoginStore, OfflineSignInUsesTheStandInAccountAndTheStoredSettings) {
    store("JumDang", "300");
    store("PeSpeed", "55");
    store("Snd", "F");
    store("SvcNum", "4");
    // MissionsLeft and HandState start at other values to show sign-in resets them to 5 and F.
    game.Account.MissionsLeft = 0;  // left over from an earlier sign-in
    game.GameInfo.HandState = "S";

    // Offline, the account takes the offline name rather than the typed one, but keeps the typed
    // password.
    Login_Store(game, Login_OfflineFields(), "홍길동", "secret");

    const AccountRecord& account = game.Account;
    EXPECT_EQ(account.Name, "임시게임명");
    EXPECT_EQ(account.Password, "secret");
    EXPECT_EQ(account.Balance, "100000");
    EXPECT_EQ(account.Character, 1);
    EXPECT_EQ(account.SelectedCharacter, 1);
    EXPECT_EQ(account.Sex, "F");
    EXPECT_EQ(account.ContestEntered, "F");
    EXPECT_EQ(account.PremiumMember, "F");
    for (const std::string* counter : {&account.Wins, &account.Losses, &account.Draws,
                                       &account.MissionWins, &account.IndexScore}) {
        EXPECT_EQ(*counter, "0");
    }
    EXPECT_EQ(account.ChongtongMultiplier, 3);
    EXPECT_EQ(account.FirstPpeokMultiplier, 3);
    EXPECT_EQ(account.TurnTickLimit, 12);
    EXPECT_EQ(account.MissionsLeft, 5);

    const PlayerState& user = game.Players[kUser];
    EXPECT_EQ(user.IsUser, 1);
    EXPECT_EQ(user.Name, "임시게임명");
    EXPECT_EQ(user.VoiceFolder, "F");
    EXPECT_EQ(user.Avatar, 1);
    EXPECT_EQ(user.Money, "100000");

    // Stored JumDang, PeSpeed and Snd become the stake, card speed and sound flag. The stored
    // SvcNum 4 is not used for a regular member.
    EXPECT_EQ(game.StakePerPoint, "300");
    EXPECT_EQ(game.CardSpeed, 55);
    EXPECT_EQ(game.SoundFlag, "F");
    // A regular member plays with one bonus card, and is told so.
    EXPECT_EQ(game.GameInfo.ServicePiCount, 1);
    EXPECT_TRUE(chatHas("일반회원님은 서비스피 1장으로 게임이 시작됩니다"));
    EXPECT_EQ(game.TenthTurnRule, 0);
    EXPECT_EQ(game.ThreePpeokRule, 1);
    EXPECT_EQ(game.SelfPpeokRule, 1);
    EXPECT_EQ(game.GameInfo.FirstPlayerName, "임시게임명");
    EXPECT_EQ(game.GameInfo.HandState, "F");
}

TEST_F(LoginStore, TheWindowSetUpPostsTheRulesAndOffersTheContestOncePerRun) {
    // The window is disabled first, so the set-up's re-enabling can be observed.
    game.window.Enabled = false;
    Login_Store(game, Login_OfflineFields(), "홍길동", "secret");

    EXPECT_TRUE(game.window.Enabled);
    // The first hand starts from the board's buttons, drawn at rest.
    std::vector<std::pair<std::string, Rect>> buttons;
    // Collects the btn_ pictures copied onto the board. Only start and item appear, each copied
    // from the top-left of its source picture, which is the resting state.
    for (const CanvasOperation& copy : pictureCopies(game.window.픽쳐_게임판)) {
        if (copy.picture.rfind("btn_", 0) == 0) {
            buttons.emplace_back(copy.picture, copy.source);
        }
    }
    EXPECT_EQ(buttons,
              (std::vector<std::pair<std::string, Rect>>{{"btn_GameStart.gif", {0, 0, 179, 55}},
                                                         {"btn_Item.gif", {0, 0, 149, 56}}}));
    EXPECT_TRUE(chatHas("- 총통/3뻑 점당금액의 <3배>\r\n- 첫뻑시 점당금액의 <3배> \r\n"));
    EXPECT_TRUE(chatHas("- 게임대회에 신청하시면 게임미션 무제한 사용가능합니다"));
    // The offline account is outside the contest (F), so the question comes up this first time.
    ASSERT_EQ(hp.dialogs.shown().size(), 1u);
    const MessageBoxRequest& question = hp.dialogs.shown()[0];
    EXPECT_EQ(question.caption, "대회참가신청");
    EXPECT_EQ(question.buttons, MessageButtons::YesNo);
    EXPECT_EQ(question.text.rfind(
                  "[임시게임명님]은 이번달 게임대회에 미신청 상태입니다       \r\n\r\n", 0),
              0u);
    EXPECT_NE(question.text.find("입력하시면 \r\n관리자의 승인후"), std::string::npos);

    // Yes (the first button) opens the contest page in the browser.
    ASSERT_EQ(hp.shell.log().size(), 1u);
    EXPECT_EQ(hp.shell.log()[0].target, "http://matgo.test/redir.asp?no=9");
    EXPECT_TRUE(hp.shell.log()[0].post);

    // Signing in again in the same run does not ask again.
    Login_Store(game, Login_OfflineFields(), "홍길동", "secret");
    // The second sign-in adds no box; the earlier question is still the only one.
    EXPECT_EQ(hp.dialogs.shown().size(), 1u);
}

TEST_F(LoginStore, OnlineSignInTakesTheReplyAndAPremiumMembersBonusCards) {
    store("SvcNum", "4");
    // The checks below read voice folder M third, character 3 fourth, balance sixth, wins seventh
    // and index score 88 eleventh.
    LoginFields fields{"107", "홍길동", "M", "3", "T", "2500000", "12", "9", "1", "4", "88", "T"};
    game.OnlineMode = true;

    Login_Store(game, fields, "홍길동", "secret");

    EXPECT_EQ(game.Account.Name, "홍길동");
    EXPECT_EQ(game.Account.Character, 3);
    EXPECT_EQ(game.Account.IndexScore, "88");
    EXPECT_EQ(game.Players[kUser].Money, "2500000");
    EXPECT_EQ(game.Players[kUser].Wins, "12");
    EXPECT_EQ(game.Players[kUser].VoiceFolder, "M");
    // Here the stored SvcNum 4 is kept as the bonus card count, and the regular-member notice does
    // not appear.
    EXPECT_EQ(game.GameInfo.ServicePiCount, 4);
    EXPECT_FALSE(chatHas("일반회원님은"));
    // A contest entrant is not asked and is told the missions are unlimited.
    EXPECT_TRUE(hp.dialogs.shown().empty());
    EXPECT_TRUE(chatHas("- 벨모라맞고 게임신청자는 게임미션 무제한 사용하세요"));
}

}  // namespace
}  // namespace matgo
