// The repository's nginx site in front of the real service: the game and the site work through
// it, the service tells players apart by the address the proxy gives, and the proxy turns away
// floods and oversized requests before they reach the service.
#include <gmock/gmock.h>
#include <unistd.h>

#include <mutex>

#include "support/game_client.h"
#include "support/nginx_front.h"
#include "support/running_service.h"

namespace matgo::test {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class NginxFrontTest : public ::testing::Test {
  protected:
    // Skips when no executable nginx is found. Otherwise it starts the service on SQLite with
    // pacing off, so a report right after login is booked, and it believes forwarded addresses
    // only from 127.0.0.1. It then puts NginxFront in front of the service's port.
    void SetUp() override {
        if (access(kNginx, X_OK) != 0) {
            GTEST_SKIP() << "nginx is not installed (scripts/install-deps.sh installs it)";
        }
        ServiceSettings settings;
        settings.threads = 4;
        settings.minSecondsPerHand = 0;
        settings.trustedProxies = {"127.0.0.1"};
        // The lambda holds its own copy of the shared Log, keeping it alive as long as the
        // callback; the mutex guards appends against reads in logLines.
        settings.log = [log = log_](const std::string& line) {
            const std::lock_guard lock(log->mutex);
            log->lines.push_back(line);
        };
        std::string whyNot;
        service_ = RunningService::start(Backend::Sqlite, whyNot, settings);
        ASSERT_TRUE(service_) << whyNot;
        front_ = std::make_unique<NginxFront>(std::vector<int>{service_->port()});
        ASSERT_TRUE(front_->ready(whyNot)) << whyNot;
    }

    // Returns a copy taken under the lock, so the test checks a snapshot while lines may still be
    // appended.
    std::vector<std::string> logLines() {
        const std::lock_guard lock(log_->mutex);
        return log_->lines;
    }

    struct Log {
        std::mutex mutex;
        std::vector<std::string> lines;
    };
    std::shared_ptr<Log> log_ = std::make_shared<Log>();
    std::unique_ptr<RunningService> service_;
    std::unique_ptr<NginxFront> front_;
};

TEST_F(NginxFrontTest, TheGameAndTheSiteWorkThroughTheProxy) {
    service_->addUser("player", "password");
    GameClient game(front_->port(), service_->settings().shiftKey);
    EXPECT_THAT(game.login("player", "password"), HasSubstr("|player|"));
    EXPECT_FALSE(game.cookie().empty());
    // Winning 700 on the 100000 starting balance gives 100700, both in the reply and in the store.
    EXPECT_THAT(game.report("player", "W", "700"), HasSubstr("SOK|100700|"));
    EXPECT_EQ(service_->balanceOf("player"), "100700");

    const std::string home = Exchange("127.0.0.2", front_->port(),
                                      "GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(StatusOf(home), 200);
    EXPECT_THAT(home, HasSubstr("X-Frame-Options: DENY"));
}

TEST_F(NginxFrontTest, TheServiceCountsEachPlayerByTheAddressTheProxySaw) {
    service_->addUser("player", "password");
    const std::string wrong = "name=player&password=wrong";
    // What a client writes in X-Forwarded-For itself is not believed.
    Exchange("127.0.0.2", front_->port(),
             FormPost("/member/topup", wrong, "X-Forwarded-For: 198.51.100.7\r\n"));
    Exchange("127.0.0.3", front_->port(), FormPost("/member/topup", wrong));

    // Each wrong-password attempt is logged with the address the proxy reported, so both client
    // addresses appear and the forged one never does.
    const std::vector<std::string> lines = logLines();
    EXPECT_THAT(lines, Contains(HasSubstr(R"("player" from "127.0.0.2")")));
    EXPECT_THAT(lines, Contains(HasSubstr(R"("player" from "127.0.0.3")")));
    EXPECT_THAT(lines, Not(Contains(HasSubstr("198.51.100.7"))));
}

TEST_F(NginxFrontTest, TheProxyTurnsAwayFloodsAndOversizedRequests) {
    int turnedAway = 0;
    // Fourteen sign-ups with distinct names from one address; the test only needs the proxy's
    // limit to bite at least once, not at which attempt.
    for (int i = 0; i < 14; ++i) {
        const std::string form =
            "name=flood" + std::to_string(i) + "&password=password1" + "&password2=password1&sex=M";
        // The bool comparison adds 1 for each 429 reply.
        turnedAway +=
            StatusOf(Exchange("127.0.0.4", front_->port(), FormPost("/member/join", form))) == 429;
    }
    EXPECT_GE(turnedAway, 1);
    // Another address is not held back by the first one's flood.
    EXPECT_EQ(StatusOf(Exchange("127.0.0.5", front_->port(),
                                FormPost("/member/join",
                                         "name=newcomer&password=password1"
                                         "&password2=password1&sex=F"))),
              200);

    // Only headers are sent: a declared length of 8388608 bytes (8 MiB) must be refused with 413
    // without any body being written.
    const std::string huge =
        "POST /capture HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
        "Content-Type: multipart/form-data; boundary=b\r\n"
        "Content-Length: 8388608\r\n\r\n";
    EXPECT_EQ(StatusOf(Exchange("127.0.0.6", front_->port(), huge)), 413);
    std::string headers = "GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n";
    // 2000 headers of about 115 to 118 bytes each make roughly 230 KB of header, which the proxy
    // answers with 400.
    for (int i = 0; i < 2000; ++i) {
        headers += "X-Padding-" + std::to_string(i) + ": " + std::string(100, 'p') + "\r\n";
    }
    EXPECT_EQ(StatusOf(Exchange("127.0.0.6", front_->port(), headers + "\r\n")), 400);
}

}  // namespace
}  // namespace matgo::test
