/*
 * Checks the sign-in endpoint. A good sign-in returns a "107" line of account figures and sets a
 * session cookie. An unknown name gets "N". Four wrong passwords are refused, the fifth locks the
 * account for a minute, and the lock's replies end in "|1". A blocked account is refused in the
 * same way. Malformed bodies get an "ER|...|0" reply with status 200, a body that is far too large
 * gets 413, and none of them create a session or a failure row.
 */
#include <gmock/gmock.h>

#include "online/wire_codec.h"
#include "support/account_probe.h"
#include "support/service_test.h"

namespace matgo::test {
namespace {

using ::testing::EndsWith;
using ::testing::StartsWith;

class LoginTest : public ServiceTest {};

TEST_P(LoginTest, SignsInWithTheAccountFiguresAndASessionCookie) {
    service().addUser("홍길동", "비밀번호1");
    GameClient game(service());
    EXPECT_EQ(game.login("홍길동", "비밀번호1"), "107|홍길동|M|1|T|100000|0|0|0|0|500|F|");
    // The session cookie is set only on a good sign-in; the other tests check that it stays empty.
    EXPECT_THAT(game.cookie(), StartsWith("MATGOSESSION="));
    EXPECT_EQ(StoredCount(service(), "SELECT COUNT(*) FROM sessions"), 1);
}

TEST_P(LoginTest, AnUnknownNameGetsN) {
    GameClient game(service());
    EXPECT_EQ(game.login("없는사람", "whatever"), "N");
    EXPECT_TRUE(game.cookie().empty());
}

TEST_P(LoginTest, WrongPasswordsStayThenLockTheAccountForAWhile) {
    service().addUser("player", "right-one");
    GameClient game(service());
    for (int attempt = 1; attempt <= 4; ++attempt) {
        EXPECT_EQ(game.login("player", "wrong"), "ER|비밀번호가 올바르지 않습니다|0") << attempt;
    }
    EXPECT_THAT(game.login("player", "wrong"), EndsWith("1분 후에 다시 접속해 주십시오|1"));
    // While locked even the right password is refused, and the game is told to close.
    EXPECT_THAT(game.login("player", "right-one"), AllOf(StartsWith("ER|"), EndsWith("|1")));
    EXPECT_TRUE(game.cookie().empty());

    // 61 seconds is just past the 60-second lock.
    service().advanceClock(61);
    EXPECT_THAT(game.login("player", "right-one"), StartsWith("107|player|"));
    // The right password cleared the count: the next wrong one is the first again.
    EXPECT_THAT(game.login("player", "wrong"), EndsWith("|0"));
}

TEST_P(LoginTest, ABlockedAccountIsToldToClose) {
    service().addUser("blocked", "password");
    service().db().transact(TxMode::Write, [](SqlTransaction& tx) {
        tx.run("UPDATE accounts SET blocked = 1 WHERE name = 'blocked'");
    });
    GameClient game(service());
    EXPECT_EQ(game.login("blocked", "password"),
              "ER|이용이 정지된 계정입니다. 운영자에게 문의해 주십시오|1");
}

TEST_P(LoginTest, MalformedRequestsGetADefinedReplyAndChangeNothing) {
    service().addUser("홍길동", "secret1");
    // Builds a well-formed body: the payload encoded with key 3 under "sdata"; .value() assumes
    // the encoding succeeds.
    const auto wire = [](const std::string& payload) {
        return "sdata=" + Net_Encode(payload, 3).value();
    };
    // Each body is broken in one way: no field, no value, plain form fields, too few or too many
    // "|" fields, an extra "|" or "^" in the name, a non-numeric third field, no closing "|", raw
    // bytes that are not encoded data, or 5000 bytes of 'a'.
    const std::vector<std::string> bodies = {
        "",
        "sdata",
        "name=홍길동&password=secret1",
        wire("홍길동|secret1|"),
        wire("홍길동|secret1|001|extra|"),
        wire("홍|길동|secret1|001|"),
        wire("홍길동^x|secret1|001|"),
        wire("홍길동|secret1|abc|"),
        wire("홍길동|secret1|001"),
        "sdata=\xff\xfe\xfd",
        "sdata=\xc2\x90",
        "sdata=" + std::string(5000, 'a'),
    };
    GameClient game(service());
    for (const std::string& body : bodies) {
        const std::string reply = game.postBody(kLoginPath, body);
        EXPECT_EQ(game.status(), 200) << body;
        EXPECT_THAT(reply, AllOf(StartsWith("ER|"), EndsWith("|0"))) << body;
    }
    // 5000 bytes still get a 200 reply, but 100000 bytes are refused with 413 before any reply
    // text.
    game.postBody(kLoginPath, "sdata=" + std::string(100000, 'a'));
    EXPECT_EQ(game.status(), 413);
    EXPECT_TRUE(game.cookie().empty());
    EXPECT_EQ(StoredCount(service(), "SELECT COUNT(*) FROM sessions"), 0);
    // Malformed requests count as no failed sign-in, so no address is brought nearer to a lock.
    EXPECT_EQ(StoredCount(service(), "SELECT COUNT(*) FROM login_failures"), 0);
}

MATGO_ON_BOTH_BACKENDS(LoginTest);

}  // namespace
}  // namespace matgo::test
