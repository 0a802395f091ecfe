/*
 * Checks that wrong-password locks are kept per account and address. A lock row written for
 * another address does not stop a sign-in from this one. Five wrong passwords from this address
 * lock only this address's row. The operator's "user unblock" command deletes every row. The test
 * also checks that unknown names count against the address, so a flood of them delays the next
 * sign-in until the clock moves on.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "admin/admin_commands.h"
#include "admin/command_line.h"
#include "support/account_probe.h"
#include "support/service_test.h"

namespace matgo::test {
namespace {

using ::testing::EndsWith;
using ::testing::StartsWith;

class LockoutTest : public ServiceTest {
  protected:
    std::int64_t accountId(const std::string& name) { return StoredAccount(service(), name).id; }
};

TEST_P(LockoutTest, WrongPasswordsLockOnlyTheAddressTheyCameFrom) {
    service().addUser("player", "right-one");
    // Someone elsewhere has locked the name for himself.
    service().db().transact(TxMode::Write, [&](SqlTransaction& tx) {
        // A row for a different address, with 12 failures and a lock that lasts an hour past now.
        tx.run(
            "INSERT INTO login_failures (account_id, address, failed, locked_until, "
            "last_failed_at) VALUES ($1, '203.0.113.9', 12, $2, $3)",
            {accountId("player"), service().now() + 3600, service().now()});
    });
    GameClient game(service());
    // The other address's lock does not apply here, so the right password still signs in.
    EXPECT_THAT(game.login("player", "right-one"), StartsWith("107|player|"));

    for (int attempt = 1; attempt <= 4; ++attempt) {
        EXPECT_THAT(game.login("player", "wrong"), EndsWith("|0")) << attempt;
    }
    // The fifth wrong password sets the trailing flag to 1 and tells the player to come back in a
    // minute.
    EXPECT_THAT(game.login("player", "wrong"), EndsWith("1분 후에 다시 접속해 주십시오|1"));
    // This client's address has exactly its own five failures; the other row keeps its 12.
    EXPECT_EQ(StoredCount(service(),
                          "SELECT failed FROM login_failures "
                          "WHERE address = '127.0.0.1'"),
              5);
    EXPECT_EQ(StoredCount(service(),
                          "SELECT failed FROM login_failures "
                          "WHERE address = '203.0.113.9'"),
              12);

    // The operator's unblock lifts every lock of the account.
    std::istringstream in;
    std::ostringstream out;
    PasswordHasher hasher;
    // The admin command runs against the same store and clock as the service; the input stream is
    // empty, and out takes both the output and the error text.
    AdminContext admin{service().db(), hasher, in, out, out, service().now()};
    std::string error;
    ASSERT_EQ(Admin_Run(admin, *CommandLine_Parse({"user", "unblock", "player"}, error)), 0);
    EXPECT_EQ(StoredCount(service(), "SELECT COUNT(*) FROM login_failures"), 0);
    EXPECT_THAT(game.login("player", "right-one"), StartsWith("107|player|"));
}

TEST_P(LockoutTest, AnAddressThatFailsTooOftenWaitsBeforeItsNextLogin) {
    service().addUser("player", "right-one");
    GameClient game(service());
    // Guessing names costs no hash but counts as well.
    for (int attempt = 0; attempt < 30; ++attempt) {
        // An unknown name answers "N" each time, without checking any password hash.
        ASSERT_EQ(game.login("guess" + std::to_string(attempt), "whatever"), "N") << attempt;
    }
    // After 30 failed names, even the right password for a real account is refused from this
    // address.
    EXPECT_EQ(game.login("player", "right-one"),
              "ER|로그인 실패가 너무 많습니다. 잠시후 다시 접속해 주십시오|0");
    // Moving the clock on by 600 seconds lets the same sign-in through.
    service().advanceClock(600);
    EXPECT_THAT(game.login("player", "right-one"), StartsWith("107|player|"));
}

MATGO_ON_BOTH_BACKENDS(LockoutTest);

}  // namespace
}  // namespace matgo::test
