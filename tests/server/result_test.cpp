/*
 * Tests of result reporting through the service's game client: each case signs players in, posts
 * reports and checks the reply line and what the store holds afterwards. A booked report answers
 * "SOK|" with the new balance first and ends with the wins, losses, draws and mission wins. A
 * refused one answers "ER|" with a message. A refused or malformed report must leave the balance
 * and the results table as they were. The cases cover plausibility bounds, wire format, which
 * session may report, balances longer than any machine integer and the monthly ranking page.
 */
#include <gmock/gmock.h>

#include "online/wire_codec.h"
#include "support/account_probe.h"
#include "support/service_test.h"

namespace matgo::test {
namespace {

using ::testing::StartsWith;

class ResultTest : public ServiceTest {};

TEST_P(ResultTest, ReportsBookTheNetChangeAndAnswerWithTheNewFigures) {
    GameClient game = SignedIn(service(), "홍길동");
    // The starting balance of 100000 plus 700 gives 100700, and the mission flag "1" counts one
    // mission win.
    EXPECT_EQ(game.report("홍길동", "W", "700", "1"), "SOK|100700|667|1|0|0|1|");
    // A lowercase outcome letter is accepted: 100700 minus 300 leaves 100400 and one loss.
    EXPECT_EQ(game.report("홍길동", "l", "-300"), "SOK|100400|500|1|1|0|1|");
    // A draw can still move money: a first-ppeok bonus paid during the hand.
    EXPECT_EQ(game.report("홍길동", "D", "900"), "SOK|101300|500|1|1|1|1|");
    EXPECT_EQ(StoredCount(service(), "SELECT COUNT(*) FROM results"), 3);
    // All three reports fall in one month, so the single monthly row tallies all of them.
    EXPECT_EQ(StoredCount(service(), "SELECT wins + losses + draws FROM monthly_stats"), 3);
}

TEST_P(ResultTest, ImplausibleReportsAreRefusedAndChangeNothing) {
    struct Case {
        std::string outcome;
        std::string amount;
        std::string mission;
        bool accepted;
    };
    // Traced in order, the balance goes from 100000 to 1100000 on the second case and then to
    // exactly 0 on the fourth. Only three cases are accepted, which is why three result rows are
    // expected at the end.
    const std::vector<Case> cases = {
        {"W", "1000001", "0", false},  // more than the computer holds at hand start
        {"W", "1000000", "0", true},  {"L", "-1100001", "0", false},  // more than the user holds
        {"L", "-1100000", "0", true}, {"W", "0", "0", true},
        {"D", "0", "1", false},  // a mission is only met in a won hand
        {"L", "-5", "1", false},
    };
    GameClient game = SignedIn(service(), "player");
    for (const Case& c : cases) {
        // Taken before each report so that a refused one can be shown to have moved nothing.
        const std::string before = service().balanceOf("player");
        const std::string reply = game.report("player", c.outcome, c.amount, c.mission);
        if (c.accepted) {
            EXPECT_THAT(reply, StartsWith("SOK|")) << c.amount;
        } else {
            EXPECT_THAT(reply, StartsWith("ER|")) << c.amount;
            EXPECT_EQ(service().balanceOf("player"), before) << c.amount;
        }
    }
    EXPECT_EQ(StoredCount(service(), "SELECT COUNT(*) FROM results"), 3);
}

TEST_P(ResultTest, MalformedReportsGetAnErrorAndChangeNothing) {
    GameClient game = SignedIn(service(), "player");
    // Each payload breaks the well-formed "001|player|W|700|0|" in one way: a missing or extra
    // field, no closing bar, a bad outcome letter, letters, a comma, a sign or a space in the
    // amount, an empty amount, a mission flag of 2, a non-numeric first field, or a 41-digit
    // amount.
    const std::vector<std::string> payloads = {
        "001|player|W|700|",
        "001|player|W|700|0|extra|",
        "001|player|W|700|0",
        "001|player|X|700|0|",
        "001|player|W|7OO|0|",
        "001|player|W|1,000|0|",
        "001|player|W|+5|0|",
        "001|player|W| 5|0|",
        "001|player|W||0|",
        "001|player|W|700|2|",
        "abc|player|W|700|0|",
        "001|player|WW|700|0|",
        "001|player|W|" + std::string(41, '9') + "|0|",
    };
    for (const std::string& payload : payloads) {
        EXPECT_EQ(game.postDecoded(kResultPath, payload), "ER|요청 내용이 올바르지 않습니다|")
            << payload;
    }
    // Raw bodies that skip the client's encoding: an invalid byte, a body without the sdata field,
    // and an oversized one.
    for (const std::string& body :
         {std::string("sdata=\xff"), std::string("700"), "sdata=" + std::string(5000, 'x')}) {
        EXPECT_THAT(Net_Decode(game.postBody(kResultPath, body), 3).value(), StartsWith("ER|"));
    }
    EXPECT_EQ(service().balanceOf("player"), "100000");
    EXPECT_EQ(StoredCount(service(), "SELECT COUNT(*) FROM results"), 0);
}

TEST_P(ResultTest, OnlyTheSessionOfThatUserMayReport) {
    GameClient first = SignedIn(service(), "first");
    GameClient second = SignedIn(service(), "second");
    GameClient stranger(service());
    // A well-shaped token of 64 characters that names no session.
    stranger.setCookie("MATGOSESSION=" + std::string(64, 'a'));
    const std::string refused = "ER|로그인 정보가 확인되지 않습니다. 다시 접속해 주십시오|";

    // A client with no cookie at all.
    EXPECT_EQ(GameClient(service()).report("first", "W", "700"), refused);
    EXPECT_EQ(stranger.report("first", "W", "700"), refused);
    // A valid session of another account may not report for "first".
    EXPECT_EQ(second.report("first", "W", "700"), refused);
    first.post(kExitPath, "OK|001|first|F|");
    // After exiting, the session of "first" no longer books.
    EXPECT_EQ(first.report("first", "W", "700"), refused);

    // One second more than a day after sign-in, the session of "second" is refused.
    service().advanceClock(24 * 60 * 60 + 1);
    EXPECT_EQ(second.report("second", "W", "700"), refused);
    EXPECT_EQ(service().balanceOf("first"), "100000");
    EXPECT_EQ(service().balanceOf("second"), "100000");
}

TEST_P(ResultTest, BalancesOfAnyLengthStayExact) {
    const std::string huge = "123456789012345678901234567890123456789";
    GameClient game = SignedIn(service(), "rich", huge);
    EXPECT_EQ(game.report("rich", "W", "999999"),
              "SOK|123456789012345678901234567890124456788|667|1|0|0|0|");
    EXPECT_EQ(game.report("rich", "L", "-" + huge.substr(0, 20)),
              "SOK|123456789012345678888888888988889888898|500|1|1|0|0|");
}

TEST_P(ResultTest, TheMonthRankingOrdersByMoneyWonAndEscapesNames) {
    GameClient a = SignedIn(service(), "<b>굵게</b>");
    GameClient b = SignedIn(service(), "second");
    a.report("<b>굵게</b>", "W", "500");
    b.report("second", "W", "900");
    b.report("second", "L", "-100");
    const auto page = service().client()->Get("/ad/web3.asp?sid=second");
    ASSERT_TRUE(page);
    const std::string& html = page->body;
    // The name appears only in escaped form and never as raw markup.
    EXPECT_NE(html.find("&lt;b&gt;굵게&lt;/b&gt;"), std::string::npos);
    EXPECT_EQ(html.find("<b>굵게"), std::string::npos);
    EXPECT_LT(html.find("second"), html.find("&lt;b&gt;"));
    // A net of 900 minus 100 gives 800 points, which ranks ahead of the other player's 500.
    EXPECT_NE(html.find("second님 1위 1승 1패 0무<br>800점"), std::string::npos);
}

MATGO_ON_BOTH_BACKENDS(ResultTest);

}  // namespace
}  // namespace matgo::test
