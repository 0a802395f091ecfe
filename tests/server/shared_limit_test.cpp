// Limits counted in the store: events at once, from many threads and from two services' pools
// on one store, are admitted exactly up to the limit; a window that has ended starts again; an
// event given back makes room.
#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include "store/shared_rate_limit.h"
#include "support/account_probe.h"
#include "support/service_test.h"

namespace matgo::test {
namespace {

constexpr std::int64_t kLimit = 30;
constexpr std::int64_t kWindow = 600;

class SharedRateLimitTest : public ServiceTest {
  protected:
    // Admits events of one key from many threads at once, half of them through a second pool
    // on the same store, as a second instance would; how many were admitted.
    int admitAtOnce(const SharedRateLimit& limit, int events) {
        const auto second = Database_Open(service().spec(), 4);
        std::atomic<int> admitted{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < events; ++t) {
            threads.emplace_back([&, t] {
                Database& db = t % 2 == 0 ? service().db() : *second;
                admitted += limit.admit(db, "203.0.113.9", service().now()) ? 1 : 0;
            });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
        return admitted;
    }

    ServiceEvents events_;
};

TEST_P(SharedRateLimitTest, EventsAtOnceAreAdmittedExactlyUpToTheLimit) {
    const SharedRateLimit limit("test events", kLimit, kWindow, events_);
    EXPECT_EQ(admitAtOnce(limit, 48), kLimit);
    // Another key has its own window.
    EXPECT_TRUE(limit.admit(service().db(), "203.0.113.10", service().now()));
}

TEST_P(SharedRateLimitTest, AnEndedWindowStartsAgainAndAnEventGivenBackMakesRoom) {
    const SharedRateLimit limit("test events", kLimit, kWindow, events_);
    Database& db = service().db();
    const std::int64_t start = service().now();
    for (int i = 0; i < kLimit; ++i) {
        ASSERT_TRUE(limit.admit(db, "key", start + i)) << i;
    }
    EXPECT_FALSE(limit.admit(db, "key", start + kLimit));
    db.transact(TxMode::Write, [&](SqlTransaction& tx) { limit.giveBack(tx, "key", start + 1); });
    // The refused event counted too: one given back is not yet room.
    EXPECT_FALSE(limit.admit(db, "key", start + kLimit));
    for (int i = 0; i < 2; ++i) {
        db.transact(TxMode::Write, [&](SqlTransaction& tx) { limit.giveBack(tx, "key", start); });
    }
    EXPECT_TRUE(limit.admit(db, "key", start + kLimit));
    EXPECT_FALSE(limit.admit(db, "key", start + kWindow - 1));
    EXPECT_TRUE(limit.admit(db, "key", start + kWindow));
    // An event given back from an earlier window leaves the new one as it is.
    db.transact(TxMode::Write, [&](SqlTransaction& tx) { limit.giveBack(tx, "key", start); });
    EXPECT_EQ(StoredCount(service(), "SELECT events FROM rate_windows WHERE source = 'key'"), 1);
    // A window that has ended is swept out by the next event of any key.
    limit.admit(db, "other", start + 2 * kWindow);
    EXPECT_EQ(StoredCount(service(), "SELECT COUNT(*) FROM rate_windows"), 1);
}

MATGO_ON_BOTH_BACKENDS(SharedRateLimitTest);

}  // namespace
}  // namespace matgo::test
