// The game's online flows against the real game service on a loopback port, on each of its
// stores: sign-in, the report of every hand, the exit report and items.
#include <gtest/gtest.h>

#include <memory>

#include "engine/hand_reset.h"
#include "engine/start_request.h"
#include "online/game_exit.h"
#include "online/items.h"
#include "online/login.h"
#include "online_game.h"
#include "opponent/computer_decisions.h"
#include "scoring/first_ppeok.h"
#include "scoring/settlement.h"
#include "scoring/special_plays.h"
#include "sim/session.h"
#include "support/account_probe.h"
#include "support/service_test.h"

namespace matgo {
namespace {

using test::OnlineGame;

constexpr const char* kName = "김철수";
constexpr const char* kPassword = "비밀 1234!";
// The service hashes passwords slowly on purpose; a busy test machine must not time it out.
constexpr int kServiceTimeout = 30;

class ServiceFlows : public test::ServiceTest {
  protected:
    std::string baseUrl() { return "http://127.0.0.1:" + std::to_string(service().port()) + "/"; }

    // A game whose user typed the name and password into the login window.
    std::unique_ptr<OnlineGame> logIn(const std::string& name, const std::string& password,
                                      std::optional<MessageAnswer> answer = std::nullopt) {
        auto online = std::make_unique<OnlineGame>(baseUrl());
        online->game.Online.HttpTimeout = kServiceTimeout;
        if (answer) {
            online->hp.dialogs.script(*answer);
        }
        LoginWindow window(online->hp.canvases);
        frmNet_Activate(online->game, window);
        window.박스_로그인[kNameBox].Text = name;
        window.박스_로그인[kPasswordBox].Text = password;
        frmNet_Login(online->game, window);
        signedIn_ = !window.Loaded;
        return online;
    }

    static void playHand(Game& game) {
        Game_ResetHand(game);
        진행_게임시작하기(game);
    }

    bool signedIn_ = false;
};

TEST_P(ServiceFlows, SignsInOnlyAMemberWithHisPassword) {
    service().addUser(kName, kPassword, "250000");

    auto unknown = logIn("없는회원", kPassword, MessageAnswer::No);
    EXPECT_FALSE(signedIn_);
    EXPECT_EQ(unknown->lastBox().buttons, MessageButtons::YesNo);

    auto wrong = logIn(kName, "틀린비밀번호");
    EXPECT_FALSE(signedIn_);
    EXPECT_EQ(wrong->lastBox().icon, MessageIcon::Critical);
    EXPECT_TRUE(wrong->game.window.Loaded);

    auto member = logIn(kName, kPassword);
    EXPECT_TRUE(signedIn_);
    EXPECT_TRUE(member->messages().empty());
    EXPECT_TRUE(member->game.OnlineMode);
    EXPECT_EQ(member->game.Account.Balance, "250000");
    EXPECT_EQ(member->game.Account.ContestEntered, "T");
}

// A first-ppeok bonus the user was told he won stays his when the service's figures arrive.
TEST_P(ServiceFlows, TheServiceBooksEachHandAsTheGameShowedIt) {
    service().addUser(kName, kPassword, "100000");
    auto online = logIn(kName, kPassword);
    ASSERT_TRUE(signedIn_);
    Game& game = online->game;
    GameWindow_ConnectTimers(game);

    playHand(game);
    게임_첫뻑(game, kUser, "300");
    게임_첫뻑(game, kComputer, "-300");
    게임_결과(game, kUser, "W", "700", "1");
    게임_결과(game, kComputer, "L", "700", "1");
    EXPECT_TRUE(online->messages().empty());
    EXPECT_EQ(game.Account.Balance, "101000");
    EXPECT_EQ(service().balanceOf(kName), "101000");

    playHand(game);
    게임_결과(game, kUser, "L", "500", "0");
    EXPECT_EQ(game.Account.Balance, "100500");
    EXPECT_EQ(game.Players[kUser].Money, "100500");
    const AccountRow stored = test::StoredAccount(service(), kName);
    EXPECT_EQ(stored.balance, "100500");
    EXPECT_EQ(stored.wins, 1);
    EXPECT_EQ(stored.losses, 1);
    EXPECT_EQ(stored.missionWins, 1);
    EXPECT_EQ(game.Account.MissionWins, "1");
}

TEST_P(ServiceFlows, AReportWithoutTheLoginsSessionChangesNothing) {
    service().addUser(kName, kPassword, "100000");
    OnlineGame stranger(baseUrl());
    stranger.game.Online.HttpTimeout = kServiceTimeout;
    stranger.signIn(kName, "100000");
    stranger.game.GameInfo.HandState = "S";
    게임_결과(stranger.game, kUser, "W", "900000", "0");
    ASSERT_EQ(stranger.messages().size(), 1u);
    EXPECT_EQ(stranger.lastBox().icon, MessageIcon::Critical);
    EXPECT_EQ(service().balanceOf(kName), "100000");
}

TEST_P(ServiceFlows, TheExitReportKeepsTheNewCharacter) {
    service().addUser(kName, kPassword, "100000");
    auto online = logIn(kName, kPassword);
    ASSERT_TRUE(signedIn_);
    online->game.Account.SelectedCharacter = 3;
    게임_퇴장(online->game);
    EXPECT_FALSE(online->game.window.Loaded);
    EXPECT_EQ(test::StoredAccount(service(), kName).avatar, 3);
}

TEST_P(ServiceFlows, ItemsAreConsumedByTheService) {
    service().addUser(kName, kPassword, "100000");
    const std::int64_t id = test::StoredAccount(service(), kName).id;
    service().db().transact(TxMode::Write, [&](SqlTransaction& tx) {
        Accounts_AddItems(tx, id, 0, 1);
        Accounts_AddItems(tx, id, 5, 2);
    });
    auto online = logIn(kName, kPassword);
    ASSERT_TRUE(signedIn_);
    Game& game = online->game;

    Item_ButtonAction(game);
    online->hp.loop.wait(0.6);
    ASSERT_TRUE(game.ItemForm && game.ItemForm->Loaded);
    EXPECT_EQ(game.ItemForm->lblCount[5].Caption, "2개");
    optJumsu_Click(game, 1);
    cmdMenu_Click(game, kUseItems);
    EXPECT_EQ(online->lastBox().caption, "아이템작용");
    EXPECT_EQ(game.StakePerPoint, "300");
    EXPECT_EQ(test::StoredItems(service(), kName)[5], 1);

    // The service-pi item is gone by the time the user asks for it.
    game.GameInfo.ItemFlag = "F";
    Item_ButtonAction(game);
    online->hp.loop.wait(0.6);
    service().db().transact(TxMode::Write,
                            [&](SqlTransaction& tx) { Accounts_AddItems(tx, id, 0, -1); });
    optService_Click(game, 0);
    cmdMenu_Click(game, kUseItems);
    EXPECT_EQ(online->lastBox().text,
              "서비스피 아이템이 부족합니다\r\n다시 확인해 주시기 바랍니다  ");
    EXPECT_EQ(test::StoredItems(service(), kName)[5], 1);
}

// The simulator's player whose balance no longer covers a hand meets what a player meets: the
// game sends him to the top-up page and closes. That ends the run; it is not a broken hand.
TEST_P(ServiceFlows, ASimulatedPlayerWhoseBalanceRunsOutEndsTheRunCleanly) {
    service().addUser(kName, kPassword, "2000");
    sim::Session session(sim::SessionConfig{1, 1, "100", sim::UserMode::Robot,
                                            sim::OnlineAccount{baseUrl(), kName, kPassword}});
    ASSERT_EQ(session.signInProblem(), "");

    const sim::HandResult result = session.playHand();
    EXPECT_TRUE(result.balanceExhausted);
    EXPECT_FALSE(result.ended);
    EXPECT_TRUE(result.violations.empty());
    EXPECT_EQ(session.tally().hands, 0u);
}

MATGO_ON_BOTH_BACKENDS(ServiceFlows);

}  // namespace
}  // namespace matgo
