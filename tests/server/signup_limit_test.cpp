/*
 * Checks that one client address gets a limited number of sign-up posts in a time window. Twenty
 * refused forms use up the allowance. The next well-formed form is turned away with 429 and stores
 * nothing. After ten minutes on the clock, the same form creates the account.
 */
#include <gmock/gmock.h>

#include "support/account_probe.h"
#include "support/service_test.h"

namespace matgo::test {
namespace {

using ::testing::HasSubstr;

class SignUpLimitTest : public ServiceTest {
  protected:
    httplib::Result signUp(const std::string& name) { return SignUp(service(), name); }
};

TEST_P(SignUpLimitTest, OneAddressGetsOnlySoManySignUpsAWhile) {
    // Refused forms count too: each could as well have cost a password hash.
    for (int i = 0; i < 20; ++i) {
        // A one-letter name is refused with 400, yet each try still counts toward the limit.
        const httplib::Result result = signUp("x");
        ASSERT_TRUE(result);
        ASSERT_EQ(result->status, 400) << i;
    }
    const httplib::Result refused = signUp("newcomer");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 429);
    EXPECT_THAT(refused->body, HasSubstr("가입 신청이 너무 많습니다"));
    EXPECT_EQ(StoredCount(service(), "SELECT COUNT(*) FROM accounts"), 0);

    service().advanceClock(600);
    const httplib::Result later = signUp("newcomer");
    ASSERT_TRUE(later);
    EXPECT_EQ(later->status, 200);
    EXPECT_EQ(StoredCount(service(), "SELECT COUNT(*) FROM accounts"), 1);
}

MATGO_ON_BOTH_BACKENDS(SignUpLimitTest);

}  // namespace
}  // namespace matgo::test
