/*
 * With minSecondsPerHand raised to 20, checks that a session's reports are booked no sooner than
 * 20 seconds after the login or the last booked hand. It also checks that refused or implausible
 * reports do not move that point, and that eight reports sent at once on one cookie book a single
 * hand.
 */
#include <gmock/gmock.h>

#include <future>

#include "support/account_probe.h"
#include "support/service_test.h"

namespace matgo::test {
namespace {

using ::testing::StartsWith;

constexpr const char* kTooSoon = "ER|한 판의 결과가 너무 빨리 보고되었습니다|";

class PaceTest : public ServiceTest {
  protected:
    ServiceSettings settings() const override {
        ServiceSettings s = ServiceTest::settings();
        s.minSecondsPerHand = 20;
        return s;
    }
};

TEST_P(PaceTest, ASessionBooksResultsNoFasterThanHandsArePlayed) {
    GameClient game = SignedIn(service(), "player");
    // The first hand is timed from the login.
    EXPECT_EQ(game.report("player", "W", "50000"), kTooSoon);
    service().advanceClock(20);
    EXPECT_THAT(game.report("player", "W", "50000"), StartsWith("SOK|150000|"));
    service().advanceClock(19);
    // 19 seconds after the hand booked at 20 is still too soon, so the balance and the single
    // stored result stay.
    EXPECT_EQ(game.report("player", "W", "50000"), kTooSoon);
    EXPECT_EQ(service().balanceOf("player"), "150000");
    EXPECT_EQ(StoredCount(service(), "SELECT COUNT(*) FROM results"), 1);

    // A refused report does not push the next hand back.
    service().advanceClock(1);
    // One more second makes 20 since the booked hand, so the loss books: 150000 - 30000 = 120000.
    EXPECT_THAT(game.report("player", "L", "-30000"), StartsWith("SOK|120000|"));
    // Nor does an implausible one count as the session's hand.
    service().advanceClock(20);
    EXPECT_THAT(game.report("player", "W", "2000000"), StartsWith("ER|"));
    // The draw is accepted at once, so the refused report did not count as the hand.
    EXPECT_THAT(game.report("player", "D", "0"), StartsWith("SOK|120000|"));
}

TEST_P(PaceTest, ReportsSentTogetherBookOneHand) {
    GameClient game = SignedIn(service(), "player");
    service().advanceClock(20);
    std::vector<std::future<std::string>> replies;
    for (int i = 0; i < 8; ++i) {
        // Every thread reports through its own client sharing the session cookie; capturing by
        // reference holds because each future is read below while game is still alive.
        replies.push_back(std::async(std::launch::async, [&] {
            GameClient copy(service());
            copy.setCookie(game.cookie());
            return copy.report("player", "W", "1000");
        }));
    }
    int booked = 0;
    for (auto& reply : replies) {
        booked += reply.get().starts_with("SOK|") ? 1 : 0;
    }
    EXPECT_EQ(booked, 1);
    EXPECT_EQ(service().balanceOf("player"), "101000");
}

MATGO_ON_BOTH_BACKENDS(PaceTest);

}  // namespace
}  // namespace matgo::test
