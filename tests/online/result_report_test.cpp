/*
 * Checks the result report sent after each hand against a scripted service, driving it only
 * through the shown helpers. HandInPlay signs a user in at a balance of 100000 and marks the hand
 * as running. Tests may give a first-ppeok bonus first, then book the user's result with 게임_결과.
 * Each test then reads back the payload the service received, the message boxes shown, and the
 * account figures. Every case builds a fresh service and hand, so no state carries over between
 * cases.
 */
#include "online/result_report.h"

#include <gtest/gtest.h>

#include "online/wire_codec.h"
#include "online_game.h"
#include "scoring/first_ppeok.h"
#include "scoring/settlement.h"
#include "scoring/special_plays.h"
#include "support/scripted_service.h"

namespace matgo {
namespace {

using test::OnlineGame;
using test::ScriptedService;

// The service path the report is posted to; every booking in these tests is expected to arrive
// here.
constexpr const char* kResultPath = "home/sub/svp2.asp";

// A signed-in user in the middle of a hand that started at a balance of 100000.
struct HandInPlay {
    // signedInOnline false leaves OnlineMode off, which is how OfflineNothingIsSent reaches its
    // no-request case.
    explicit HandInPlay(const std::string& baseUrl, bool signedInOnline = true) : online(baseUrl) {
        online.signIn("김철수", "100000", signedInOnline);
        online.game.Players[kComputer].Name = "컴퓨터";
        online.game.Players[kComputer].Money = "1000000";
        // Sets the hand state to "S" so the booking below is made during a running hand.
        online.game.GameInfo.HandState = "S";
    }
    // Books the bonus for seat and its negated amount for the other seat (1 - seat), so the two
    // balances move in opposite directions, e.g. +300 and -300.
    void firstPpeok(int seat, const std::string& bonus) {
        게임_첫뻑(online.game, seat, bonus);
        게임_첫뻑(online.game, 1 - seat, "-" + bonus);
    }
    // Books only the user's side; the payload and account checks all read the user's figures.
    void book(const std::string& result, const std::string& amount, const std::string& mission) {
        게임_결과(online.game, kUser, result, amount, mission);
    }

    OnlineGame online;
};

// One row of the payload table: the bonus set-up, the booking, and the exact bar-separated text
// the service must receive.
struct PayloadCase {
    std::string label;
    std::string bonusTo;  // "user", "computer" or "" for no first-ppeok bonus
    std::string result;
    std::string amount;
    std::string mission;
    std::string payload;
};

// The amount reported is the change of the balance over the hand, first-ppeok bonus included,
// and only a won hand can report its mission.
TEST(ResultReport, ReportsTheBalancesChangeOverTheHand) {
    // A plain "OK" reply is neither the SOK figures nor an ER refusal, so no box is expected and
    // the local booking stands.
    ScriptedService service;
    service.reply(kResultPath, "OK");
    // Amounts are the balance change from 100000: a win of 700 after a +300 bonus reports 1000, a
    // loss of 700 after it reports -400, and a draw after paying 300 reports -300. A lost hand
    // reports mission 0 even though 1 was booked, and the lower-case "d" result is sent as "D".
    const std::vector<PayloadCase> cases{
        {"win with mission", "", "W", "700", "1", "001|김철수|W|700|1|"},
        {"loss to a met mission", "", "L", "700", "1", "001|김철수|L|-700|0|"},
        {"draw", "", "d", "0", "0", "001|김철수|D|0|0|"},
        {"win after own bonus", "user", "W", "700", "0", "001|김철수|W|1000|0|"},
        {"loss after own bonus", "user", "L", "700", "0", "001|김철수|L|-400|0|"},
        {"draw after paying a bonus", "computer", "D", "0", "0", "001|김철수|D|-300|0|"},
    };
    for (const PayloadCase& c : cases) {
        SCOPED_TRACE(c.label);
        HandInPlay hand(service.baseUrl());
        if (!c.bonusTo.empty()) {
            hand.firstPpeok(c.bonusTo == "user" ? kUser : kComputer, "300");
        }
        hand.book(c.result, c.amount, c.mission);
        // Only the last request is read, because the path must match and the payload is this
        // case's booking.
        EXPECT_EQ(service.requests().back().path, kResultPath);
        EXPECT_EQ(service.requests().back().payload, c.payload);
        EXPECT_TRUE(hand.online.messages().empty());
    }
}

TEST(ResultReport, TheServicesFiguresReplaceTheLocalOnes) {
    ScriptedService service;
    // replyEncoded sends the reply in wire form. The figures follow "SOK" as balance, index score,
    // wins, losses, draws and mission wins, closed by a trailing bar.
    service.replyEncoded(kResultPath, "SOK|101000|12|8|3|2|1|");
    HandInPlay hand(service.baseUrl());
    hand.firstPpeok(kUser, "300");
    hand.book("W", "700", "0");

    const Game& game = hand.online.game;
    EXPECT_TRUE(hand.online.messages().empty());
    // The local booking would also reach 101000 (100000 + 300 + 700); the wins of 8 below show the
    // service's figures took over.
    EXPECT_EQ(game.Account.Balance, "101000");
    EXPECT_EQ(game.Account.IndexScore, "12");
    EXPECT_EQ(game.Account.Wins, "8");
    EXPECT_EQ(game.Account.Losses, "3");
    EXPECT_EQ(game.Account.Draws, "2");
    EXPECT_EQ(game.Account.MissionWins, "1");
    EXPECT_EQ(game.Players[kUser].Money, "101000");
    EXPECT_EQ(game.Players[kUser].Wins, "8");
}

// The expected messages and icon for a reply that must leave the local booking unchanged.
struct ReplyCase {
    std::string label;
    std::optional<std::string> encodedReply;  // nothing: the service answers nothing
    std::vector<std::string> messages;
    MessageIcon icon;
};

TEST(ResultReport, AnswersThatChangeNothingKeepTheLocalBooking) {
    const std::string failed =
        "게임정보가 올바르지 않아 점수저장에 실패하였습니다 \r\n잠시후 다시 게임에 접속하여 "
        "이용해 주시기 바랍니다   ";
    const std::string broken =
        "게임정보 저장중 에러가 발생하였습니다 \r\n잠시후 다시 접속해 주시기 바랍니다   ";
    // The SOK shape is exact: without the final bar, or with one extra empty field, the reply is
    // rejected. A non-numeric or fractional figure is rejected too. A refusal shows the service's
    // own text with a critical icon, while an unrecognised reply shows nothing.
    const std::vector<ReplyCase> cases{
        {"no answer", std::nullopt, {failed}, MessageIcon::Information},
        {"refused",
         "ER|한 판에 얻을 수 있는 점수를 넘었습니다|",
         {"한 판에 얻을 수 있는 점수를 넘었습니다"},
         MessageIcon::Critical},
        {"seven fields", "SOK|101000|12|8|3|2|1", {broken}, MessageIcon::Information},
        {"nine fields", "SOK|101000|12|8|3|2|1||", {broken}, MessageIcon::Information},
        {"a figure that is no number",
         "SOK|101000|12|eight|3|2|1|",
         {broken},
         MessageIcon::Information},
        {"a fraction for the balance",
         "SOK|1010.5|12|8|3|2|1|",
         {broken},
         MessageIcon::Information},
        {"anything else", "THANKS", {}, MessageIcon::None},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.label);
        ScriptedService service;
        if (c.encodedReply) {
            service.replyEncoded(kResultPath, *c.encodedReply);
        }
        HandInPlay hand(service.baseUrl());
        hand.book("W", "700", "0");
        const Game& game = hand.online.game;
        EXPECT_EQ(hand.online.messages(), c.messages);
        if (!c.messages.empty()) {
            EXPECT_EQ(hand.online.lastBox().icon, c.icon);
        }
        // In every case the local win of 700 stands: 100000 + 700 = 100700, with one win.
        EXPECT_EQ(game.Account.Balance, "100700");
        EXPECT_EQ(game.Players[kUser].Money, "100700");
        EXPECT_EQ(game.Account.Wins, "1");
    }
}

TEST(ResultReport, OfflineNothingIsSent) {
    ScriptedService service;
    service.reply(kResultPath, "OK");
    HandInPlay hand(service.baseUrl(), false);
    hand.book("L", "700", "0");
    EXPECT_TRUE(service.requests().empty());
    EXPECT_TRUE(hand.online.messages().empty());
    // Offline, the loss is booked locally only: 100000 - 700 = 99300.
    EXPECT_EQ(hand.online.game.Account.Balance, "99300");
}

}  // namespace
}  // namespace matgo
