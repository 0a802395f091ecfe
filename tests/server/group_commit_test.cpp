// Result reports sent together share a commit. Each must still be booked exactly once, answered
// with its own figures, refused or failed on its own, and acknowledged only once committed.
#include <gmock/gmock.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "scoring/bcals/bcals.h"
#include "support/account_probe.h"
#include "support/service_test.h"

namespace matgo::test {
namespace {

using ::testing::StartsWith;

constexpr const char* kServiceFailure = "ER|잠시후 다시 접속해 주시기 바랍니다|";

class GroupCommitTest : public ServiceTest {
  protected:
    ServiceSettings settings() const override {
        ServiceSettings s = ServiceTest::settings();
        // A report waiting for its commit holds no request thread, so one serves every report.
        s.threads = 1;
        return s;
    }

    std::string userName(int u) const { return "user" + std::to_string(u); }

    // Signs in `users` players; the cookie of each.
    std::vector<std::string> signIn(int users) {
        std::vector<std::string> cookies;
        for (int u = 0; u < users; ++u) {
            cookies.push_back(SignedIn(service(), userName(u)).cookie());
        }
        return cookies;
    }

    // Every client reports `reports` hands at once with the others, each client for its own user;
    // the replies of each client in order.
    std::vector<std::vector<std::string>> reportTogether(
        const std::vector<std::string>& cookies, int reports,
        const std::function<std::string(int user, int n)>& amountOf) {
        std::vector<std::vector<std::string>> replies(cookies.size());
        std::vector<std::thread> clients;
        for (std::size_t u = 0; u < cookies.size(); ++u) {
            clients.emplace_back([&, u] {
                GameClient game(service());
                game.setCookie(cookies[u]);
                for (int n = 0; n < reports; ++n) {
                    const std::string amount = amountOf(static_cast<int>(u), n);
                    const char* outcome = amount.starts_with('-') ? "L" : "W";
                    replies[u].push_back(
                        game.report(userName(static_cast<int>(u)), outcome, amount));
                }
            });
        }
        for (std::thread& client : clients) {
            client.join();
        }
        return replies;
    }

    std::int64_t storedResults(const std::string& name) {
        return StoredCount(service(),
                           "SELECT COUNT(*) FROM results r JOIN accounts a ON a.id = r.account_id "
                           "WHERE a.name = '" +
                               name + "'");
    }

    // Makes booking a result of `doomed` fail: at once (the report's own statement fails), or
    // only when its transaction commits (a deferred constraint the booking breaks).
    void doom(const std::string& doomed, bool atCommit);
    // The replies of the users' clients; user 0's reports are the ones that fail.
    std::vector<std::vector<std::string>> expectRepliesMatchTheStore(bool failingAtCommit);
};

void GroupCommitTest::doom(const std::string& doomed, bool atCommit) {
    Database& db = service().db();
    const bool sqlite = db.dialect() == SqlDialect::Sqlite;
    const std::string who = "(SELECT id FROM accounts WHERE name = '" + doomed + "')";
    const std::string failure = atCommit ? "INSERT INTO doom VALUES (-1)" : "";
    db.transact(TxMode::Write, [&](SqlTransaction& tx) {
        tx.run(
            "CREATE TABLE doom (account_id BIGINT REFERENCES accounts (id) "
            "DEFERRABLE INITIALLY DEFERRED)");
        if (sqlite) {
            tx.run("CREATE TRIGGER doom AFTER INSERT ON results WHEN NEW.account_id = " + who +
                   " BEGIN " + (atCommit ? failure : "SELECT RAISE(ABORT, 'the disk is full')") +
                   "; END");
            return;
        }
        tx.run(
            "CREATE FUNCTION doom() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "IF NEW.account_id = " +
            who + " THEN " + (atCommit ? failure : "RAISE EXCEPTION 'the disk is full'") +
            "; END IF; RETURN NEW; END $$");
        tx.run("CREATE TRIGGER doom AFTER INSERT ON results FOR EACH ROW EXECUTE FUNCTION doom()");
    });
}

TEST_P(GroupCommitTest, ReportsOfManySessionsAreEachBookedOnceAndAnsweredWithTheirOwnFigures) {
    constexpr int kUsers = 16;
    constexpr int kReports = 12;
    // Each user's amounts differ from every other's, so a reply meant for another shows.
    const auto amountOf = [](int u, int n) {
        return std::to_string((n % 3 == 2 ? -1 : 1) * (100 * (u + 1) + n));
    };
    const auto replies = reportTogether(signIn(kUsers), kReports, amountOf);

    for (int u = 0; u < kUsers; ++u) {
        std::string balance = "100000";
        for (int n = 0; n < kReports; ++n) {
            balance = BCals_Add(balance, amountOf(u, n));
            EXPECT_THAT(replies[u][n], StartsWith("SOK|" + balance + "|")) << u << " " << n;
        }
        EXPECT_EQ(service().balanceOf(userName(u)), balance) << u;
        EXPECT_EQ(storedResults(userName(u)), kReports) << u;
    }
    EXPECT_EQ(StoredCount(service(), "SELECT SUM(wins + losses) FROM monthly_stats"),
              kUsers * kReports);
}

TEST_P(GroupCommitTest, RefusedReportsChangeNothingWhileTheOthersOfTheirBatchBook) {
    constexpr int kUsers = 12;
    constexpr int kReports = 10;
    // Odd users report losses they cannot have lost; even users report ordinary wins.
    const auto amountOf = [](int u, int) { return u % 2 == 1 ? "-200000" : "500"; };
    const auto replies = reportTogether(signIn(kUsers), kReports, amountOf);

    for (int u = 0; u < kUsers; ++u) {
        for (const std::string& reply : replies[u]) {
            EXPECT_THAT(reply, StartsWith(u % 2 == 1 ? "ER|보유 점수보다" : "SOK|")) << u;
        }
        EXPECT_EQ(service().balanceOf(userName(u)),
                  u % 2 == 1 ? "100000" : std::to_string(100000 + 500 * kReports))
            << u;
        EXPECT_EQ(storedResults(userName(u)), u % 2 == 1 ? 0 : kReports) << u;
    }
}

// Whatever fails, every reply says what the store holds: an acknowledged report is stored, any
// other is not, and the doomed user's balance is untouched.
std::vector<std::vector<std::string>> GroupCommitTest::expectRepliesMatchTheStore(
    bool failingAtCommit) {
    constexpr int kUsers = 8;
    constexpr int kReports = 10;
    const std::vector<std::string> cookies = signIn(kUsers);
    doom(userName(0), failingAtCommit);
    const auto replies = reportTogether(cookies, kReports, [](int, int) { return "300"; });

    EXPECT_THAT(replies[0], ::testing::Each(std::string(kServiceFailure)));
    EXPECT_EQ(service().balanceOf(userName(0)), "100000");
    for (int u = 0; u < kUsers; ++u) {
        const auto acknowledged =
            std::count_if(replies[u].begin(), replies[u].end(),
                          [](const std::string& r) { return r.starts_with("SOK|"); });
        EXPECT_EQ(storedResults(userName(u)), acknowledged) << u;
        EXPECT_EQ(service().balanceOf(userName(u)), std::to_string(100000 + 300 * acknowledged))
            << u;
    }
    return replies;
}

TEST_P(GroupCommitTest, AReportThatFailsUndoesOnlyItselfInItsBatch) {
    // The failing statement comes after the balance was changed: only a rollback of that report
    // alone keeps the change out while the others of its batch stay booked.
    const auto replies = expectRepliesMatchTheStore(false);
    for (std::size_t u = 1; u < replies.size(); ++u) {
        EXPECT_THAT(replies[u], ::testing::Each(StartsWith("SOK|"))) << u;
    }
}

TEST_P(GroupCommitTest, ABatchWhoseCommitFailsAcknowledgesNoneOfItsReports) {
    expectRepliesMatchTheStore(true);
}

MATGO_ON_BOTH_BACKENDS(GroupCommitTest);

// A service stopped and destroyed while reports wait for their commit: the committer answers them
// and lets go of their connections before the HTTP front, which their sockets and timers belong
// to, is torn down. A slip in that order is a use of freed memory that the sanitizer build sees
// only now and then, hence the rounds.
class StopWithReportsInFlightTest : public ::testing::TestWithParam<Backend> {
  protected:
    // Clients report without pause until their service goes; returns once `acknowledged` of
    // their reports have been, so that others are surely on their way.
    void reportUntilStopped(RunningService& running, int acknowledged) {
        const std::string cookie = SignedIn(running, "player").cookie();
        for (int c = 0; c < kClients; ++c) {
            clients_.emplace_back([this, &running, cookie] {
                GameClient game(running);
                game.setCookie(cookie);
                bool booked = true;
                while (booked) {
                    booked = game.report("player", "W", "10").starts_with("SOK|");
                    const std::lock_guard lock(mutex_);
                    acknowledged_ += booked ? 1 : 0;
                    ended_ += booked ? 0 : 1;
                    answered_.notify_all();
                }
            });
        }
        std::unique_lock lock(mutex_);
        answered_.wait(lock, [&] { return acknowledged_ >= acknowledged || ended_ == kClients; });
        EXPECT_GE(acknowledged_, acknowledged);
    }

    void joinClients() {
        for (std::thread& client : clients_) {
            client.join();
        }
        clients_.clear();
        acknowledged_ = 0;
        ended_ = 0;
    }

    static constexpr int kClients = 8;
    std::vector<std::thread> clients_;
    std::mutex mutex_;
    std::condition_variable answered_;
    int acknowledged_ = 0;
    int ended_ = 0;
};

TEST_P(StopWithReportsInFlightTest, TheFrontOutlivesEveryAnswer) {
    constexpr int kRounds = 20;
    ServiceSettings settings;
    settings.threads = 2;
    settings.minSecondsPerHand = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::string whyNot;
        std::unique_ptr<RunningService> running =
            RunningService::start(GetParam(), whyNot, settings);
        if (!running) {
            GTEST_SKIP() << whyNot;
        }
        reportUntilStopped(*running, kClients);
        running.reset();
        joinClients();
    }
}

MATGO_ON_BOTH_BACKENDS(StopWithReportsInFlightTest);

}  // namespace
}  // namespace matgo::test
