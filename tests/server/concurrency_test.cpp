/*
 * Runs many clients at once against the same accounts, on both backends, and checks that no
 * concurrent write is lost. Reports sent in parallel must add up exactly to what is stored. A held
 * item used from many threads at once must be used only as often as it is held. Expected totals
 * are recomputed after the threads finish, from the same fixed sequence of reports the clients
 * sent.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include "scoring/bcals/bcals.h"
#include "support/account_probe.h"
#include "support/service_test.h"

namespace matgo::test {
namespace {

using ::testing::StartsWith;

// Sixteen clients share four users, so four clients report for each user at once. At 25 reports
// each, that is 100 reports per user and 400 in all.
constexpr int kUsers = 4;
constexpr int kClients = 16;
constexpr int kReportsPerClient = 25;

class ConcurrencyTest : public ServiceTest {
  protected:
    // Eight service threads let requests for the same user overlap.
    ServiceSettings settings() const override {
        ServiceSettings s = ServiceTest::settings();
        s.threads = 8;
        return s;
    }
};

struct Report {
    std::string outcome;
    std::string amount;
};

// The n-th report of a client: wins, losses and draws of varying amounts.
Report reportOf(int client, int n) {
    // Example: client 2, report 1 gives (2+1)%3 = 0, a win. Its amount is 100 * (1 + (14+1)%13) =
    // 100 * 3 = 300.
    switch ((client + n) % 3) {
        case 0:
            return {"W", std::to_string(100 * (1 + (client * 7 + n) % 13))};
        case 1:
            return {"L", "-" + std::to_string(50 * (1 + (client * 5 + n) % 11))};
        default:
            return {"D", "0"};
    }
}

TEST_P(ConcurrencyTest, ManyClientsReportingForTheSameUsersLoseNoUpdate) {
    std::vector<std::string> cookies;
    for (int u = 0; u < kUsers; ++u) {
        cookies.push_back(SignedIn(service(), "user" + std::to_string(u)).cookie());
    }
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c] {
            GameClient game(service());
            game.setCookie(cookies[c % kUsers]);
            for (int n = 0; n < kReportsPerClient; ++n) {
                const Report r = reportOf(c, n);
                const std::string reply =
                    game.report("user" + std::to_string(c % kUsers), r.outcome, r.amount);
                if (!reply.starts_with("SOK|")) {
                    ADD_FAILURE() << reply << " status " << game.status();
                }
            }
        });
    }
    for (std::thread& client : clients) {
        client.join();
    }

    for (int u = 0; u < kUsers; ++u) {
        // Recomputes each user from 100000. User u's clients are u, u+4, u+8 and u+12, the same
        // ones that picked c % kUsers in the threads.
        std::string balance = "100000";
        std::int64_t wins = 0, losses = 0, draws = 0;
        for (int c = u; c < kClients; c += kUsers) {
            for (int n = 0; n < kReportsPerClient; ++n) {
                const Report r = reportOf(c, n);
                balance = BCals_Add(balance, r.amount);
                wins += r.outcome == "W";
                losses += r.outcome == "L";
                draws += r.outcome == "D";
            }
        }
        const AccountRow stored = StoredAccount(service(), "user" + std::to_string(u));
        EXPECT_EQ(stored.balance, balance) << u;
        EXPECT_EQ(stored.wins, wins) << u;
        EXPECT_EQ(stored.losses, losses) << u;
        EXPECT_EQ(stored.draws, draws) << u;
        EXPECT_EQ(StoredCount(service(),
                              "SELECT m.wins + m.losses + m.draws FROM monthly_stats m "
                              "JOIN accounts a ON a.id = m.account_id WHERE a.name = "
                              "'user" +
                                  std::to_string(u) + "'"),
                  wins + losses + draws);
    }
    // Each report must leave exactly one results row: 16 * 25 = 400.
    EXPECT_EQ(StoredCount(service(), "SELECT COUNT(*) FROM results"), kClients * kReportsPerClient);
}

TEST_P(ConcurrencyTest, ItemsAreNeverUsedMoreOftenThanHeld) {
    GameClient owner = SignedIn(service(), "player");
    service().db().transact(TxMode::Write, [&](SqlTransaction& tx) {
        tx.run("UPDATE items SET quantity = 5 WHERE item_index = 4");
    });
    std::atomic<int> used{0};
    std::vector<std::thread> clients;
    // Item 4 is given a quantity of five. Twelve clients sharing the owner's cookie then try to
    // use it at once, so exactly five may answer Yes and the stored count must end at zero.
    for (int c = 0; c < 12; ++c) {
        clients.emplace_back([&] {
            GameClient game(service());
            game.setCookie(owner.cookie());
            used += game.post(kItemUsePath, "USE^player^N^0^") == "Yes";
        });
    }
    for (std::thread& client : clients) {
        client.join();
    }
    EXPECT_EQ(used.load(), 5);
    EXPECT_EQ(StoredItems(service(), "player")[4], 0);
}

MATGO_ON_BOTH_BACKENDS(ConcurrencyTest);

}  // namespace
}  // namespace matgo::test
