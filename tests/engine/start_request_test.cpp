#include <gtest/gtest.h>

#include "engine/flow_fixture.h"
#include "engine/start_request.h"
#include "opponent/computer_decisions.h"

namespace matgo {
namespace {

// Between hands, signed in, with the game window's timers running.
struct StartTable : FlowTable {
    StartTable(std::string_view stake, std::string_view balance, std::uint64_t seed = 1)
        : FlowTable(1, seed) {
        game.GameInfo.HandState = "F";
        game.Missions = Missions_Build();
        game.Urls.setBase("https://game.example/");
        game.StakePerPoint = std::string(stake);
        game.Players[kUser].Money = std::string(balance);
        game.Account.Balance = std::string(balance);
        game.window.tmrHuu.setEnabled(true);
        GameWindow_ConnectTimers(game);
    }
};

const std::string kShortHead =
    "회원님께서는 게임진행에 필요한 점수가 부족합니다\r\n\r\n"
    "게임을 진행하시기 위해서는 [점당금액의 최소30배]가 필요합니다   ";

// A balance below 30 stakes: a stake above 100 is lowered to 100 if that is enough, otherwise the
// user is sent to the top-up page and the game window closes.
TEST(StartRequest, BalanceCheckLowersTheStakeOrSendsTheUserToTopUp) {
    const struct {
        const char* name;
        const char* stake;
        const char* balance;
        bool starts;
        std::string message;
    } rows[] = {
        {"enough", "100", "3000", true, ""},
        {"lowered", "500", "5000", true,
         kShortHead + "\r\n\r\n현재 점당(500점)으로 설정된것을 점당(100점)으로 낮춰서\r\n"
                      "게임시작을 진행하도록 하겠습니다."},
        {"short even at 100", "500", "2999", false,
         kShortHead + "\r\n홈페이지에서 무료충전을 하시고 이용해 주십시요\r\n\r\n"
                      "지금 충전페이지로 이동하겠습니다"},
        {"short", "100", "2000", false,
         kShortHead + "\r\n홈페이지에서 무료충전을 하시고 이용해 주십시요\r\n\r\n"
                      "지금 충전페이지로 이동하겠습니다"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        StartTable t(row.stake, row.balance);

        진행_게임시작하기(t.game);

        const auto& shown = t.hp.dialogs.shown();
        if (row.message.empty()) {
            EXPECT_TRUE(shown.empty());
        } else {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, row.message);
            EXPECT_EQ(shown[0].caption, "게임정수부족");
            EXPECT_EQ(shown[0].icon, MessageIcon::Critical);
        }
        EXPECT_EQ(t.game.StakePerPoint, "100");
        EXPECT_EQ(t.trace.has(FlowTable::noticeLine("점당 <100점>으로 변경되었습니다")),
                  row.starts && !row.message.empty());
        EXPECT_EQ(t.game.GameInfo.HandState, row.starts ? "S" : "F");
        EXPECT_EQ(t.game.window.Loaded, row.starts);
        EXPECT_EQ(t.trace.has("close"), !row.starts);
        if (row.starts) {
            EXPECT_TRUE(t.hp.shell.opened().empty());
            EXPECT_FALSE(t.game.window.tmrHuu.Enabled());
            EXPECT_EQ(t.game.GameInfo.CurrentPlayer, kUser);
            EXPECT_TRUE(t.game.GameInfo.AwaitingUserPlay);
        } else {
            // The top-up page, then the closing page of the program's close-down.
            EXPECT_EQ(t.hp.shell.opened(),
                      (std::vector<std::string>{"https://game.example/redir.asp?no=3",
                                                "https://game.example/redir.asp?no=6"}));
        }
    }
}

// The shuffle animation runs before any hand state exists; a second press of the start button
// meanwhile must not start a second hand.
TEST(StartRequest, SecondRequestDuringTheShuffleDoesNothing) {
    StartTable t("100", "1000000");
    bool pressedDuringShuffle = false;
    t.hp.loop.post([&] {
        pressedDuringShuffle = t.game.window.tmrMix.Enabled();
        진행_게임시작하기(t.game);
    });

    진행_게임시작하기(t.game);

    EXPECT_TRUE(pressedDuringShuffle);
    EXPECT_EQ(t.trace.count(FlowTable::noticeLine("<홍길동>님을 게임[선]으로 시작합니다")), 1);
    EXPECT_EQ(t.trace.count(FlowTable::soundLine("START")), 1);
    EXPECT_EQ(t.game.window.OpponentIndex, 0);
    EXPECT_EQ(t.game.Players[kUser].TurnCount, 1);
    EXPECT_EQ(t.trace.count(FlowTable::soundLine("MTURN")), 1);
    EXPECT_FALSE(t.game.StartInProgress);
    EXPECT_EQ(t.game.window.tmrMix.Tag, "N");

    // Once the hand runs, the button is refused as well.
    진행_게임시작하기(t.game);
    EXPECT_EQ(t.trace.count(FlowTable::soundLine("START")), 1);
}

// More service pi than the card table holds: the shuffled deck cannot be dealt, and no hand starts.
TEST(StartRequest, DeckBeyondTheCardTableStartsNoHand) {
    StartTable t("100", "1000000");
    t.game.GameInfo.ServicePiCount = 6;

    진행_게임시작하기(t.game);

    EXPECT_EQ(t.game.GameInfo.HandState, "F");
    EXPECT_EQ(t.trace.count(FlowTable::soundLine("START")), 0);
}

// A user who walks away after pressing start: the turn timer plays every user turn and the
// panels answer themselves, and the hand runs to a booked result.
TEST(StartRequest, HandLeftToTheTimersPlaysToItsEnd) {
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        StartTable t("100", "1000000", seed);

        진행_게임시작하기(t.game);
        ASSERT_TRUE(t.hp.loop.runUntil([&] { return t.game.GameInfo.HandState == "F"; }, 3600));

        EXPECT_EQ(t.trace.starting("result\t").size(), 2u);
        int inPiles = 0;
        for (int card = 0; card < t.game.GameInfo.CardCount; ++card) {
            inPiles += t.card(card).Location >= 10 ? 1 : 0;
        }
        EXPECT_GT(inPiles, 0);
    }
}

}  // namespace
}  // namespace matgo
