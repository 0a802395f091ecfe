/*
 * Checks what the service writes to its log. The fixture swaps the service's log callback for one
 * that appends each line to a CapturedLog shared through a shared_ptr. Tests read that log with
 * taken(), which also empties it, so a later call sees only newer lines. One test checks that
 * refused reports are escaped, shortened and limited in number. The other checks that each refused
 * sign-in and each lock is logged in order, with no password in any line.
 */
#include <gmock/gmock.h>

#include <mutex>

#include "support/account_probe.h"
#include "support/service_test.h"

namespace matgo::test {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

// The service's log lines, kept for the test to read.
struct CapturedLog {
    std::mutex mutex;
    std::vector<std::string> lines;

    // Swaps the lines out under the lock, so the caller gets everything logged so far and the log
    // starts empty again.
    std::vector<std::string> taken() {
        const std::lock_guard lock(mutex);
        return std::exchange(lines, {});
    }
};

class LogTest : public ServiceTest {
  protected:
    ServiceSettings settings() const override {
        ServiceSettings s = ServiceTest::settings();
        // The callback holds its own copy of the shared_ptr, so the CapturedLog lives as long as
        // the callback does; the mutex guards the appends against taken().
        s.log = [log = log_](const std::string& line) {
            const std::lock_guard lock(log->mutex);
            log->lines.push_back(line);
        };
        return s;
    }

    std::shared_ptr<CapturedLog> log_ = std::make_shared<CapturedLog>();
};

TEST_P(LogTest, RefusedReportsLogOneEscapedLineEachUpToALimit) {
    // Line ends are refused before anything is logged; other control characters reach it.
    const std::string hostile = std::string("evil\x1b[2J\0\a", 10) + std::string(500, 'x');
    GameClient game(service());
    for (int i = 0; i < 200; ++i) {
        ASSERT_THAT(game.report(hostile, "W", "1000"), HasSubstr("ER|")) << i;
    }
    const std::vector<std::string> lines = log_->taken();
    // Of the 200 refusals, at most 30 are logged.
    EXPECT_LE(lines.size(), 30u);
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        EXPECT_THAT(line, AllOf(Not(HasSubstr("\n")), Not(HasSubstr("\x1b")),
                                Not(HasSubstr(std::string(1, '\0')))));
        // The name alone is 510 bytes, so each line must have been shortened as well as escaped.
        EXPECT_LT(line.size(), 400u);
    }
    // The control characters appear as \x escapes, in upper-case hex.
    EXPECT_THAT(lines.front(), HasSubstr(R"("evil\x1B[2J\x00\x07xxx)"));

    // A minute later the next refusal is logged, with how many were left out.
    service().advanceClock(60);
    game.report("someone", "W", "1000");
    EXPECT_THAT(log_->taken(),
                ::testing::ElementsAre(HasSubstr("170 refused requests were not logged"),
                                       HasSubstr(R"("someone")")));
}

TEST_P(LogTest, EveryRefusedSignInAndEveryLockIsLoggedWithoutThePassword) {
    service().addUser("player", "right-password");
    GameClient game(service());
    for (int i = 0; i < 5; ++i) {
        game.login("player", "secret-guess");
    }
    // This sign-in happens while the lock is still active, so it is logged as refused with 60 s
    // left rather than as wrong password.
    game.login("player", "right-password");
    game.login("nobody", "secret-guess");
    service().client()->Post("/member/topup",
                             httplib::Params{{"name", "player"}, {"password", "secret-guess"}});
    SignUp(service(), "player");

    const std::vector<std::string> lines = log_->taken();
    const std::string who = R"("player" from "127.0.0.1")";
    // Four wrong-password lines and then a lock line: the fifth failure is logged as the lock, not
    // as another wrong password.
    EXPECT_THAT(
        lines,
        ::testing::ElementsAre(
            "login refused: wrong password for " + who, "login refused: wrong password for " + who,
            "login refused: wrong password for " + who, "login refused: wrong password for " + who,
            "login: " + who + " locked for 60 s after repeated wrong passwords",
            "login refused: " + who + " is locked for 60 s more",
            R"(login refused: unknown name "nobody" from "127.0.0.1")",
            "/member/topup refused: " + who + " is locked for 60 s more",
            R"(sign-up refused: "player" is taken)"));
    // Neither the guessed password nor the right one appears anywhere in the log.
    for (const std::string& line : lines) {
        EXPECT_THAT(line, AllOf(Not(HasSubstr("secret-guess")), Not(HasSubstr("right-password"))));
    }
}

MATGO_ON_BOTH_BACKENDS(LogTest);

}  // namespace
}  // namespace matgo::test
