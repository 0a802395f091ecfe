/*
 * Checks the item list, item use and exit endpoints against a service whose fixture has already
 * signed "player" in. Items are written straight into the store with grant. The tests then compare
 * the replies and the counts read back through StoredItems. A second GameClient, with no session
 * of its own, is used to check that requests from outside the session are refused.
 */
#include <gmock/gmock.h>

#include "support/account_probe.h"
#include "support/service_test.h"

namespace matgo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

class ItemsTest : public ServiceTest {
  protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // The base SetUp may skip the test; the client is only made when the test runs, and game()
        // assumes it was made.
        if (!IsSkipped()) {
            game_.emplace(SignedIn(service(), "player"));
        }
    }

    // Adds count of the item at index in one write transaction; the found account is dereferenced
    // unchecked, so this relies on SetUp having signed "player" in.
    void grant(int index, int count) {
        service().db().transact(TxMode::Write, [&](SqlTransaction& tx) {
            const auto account = Accounts_FindByName(tx, service().db().dialect(), "player", true);
            Accounts_AddItems(tx, account->id, index, count);
        });
    }

    GameClient& game() { return *game_; }

  private:
    std::optional<GameClient> game_;
};

TEST_P(ItemsTest, TheListIsNoOrTheEightCounts) {
    EXPECT_EQ(game().postDecoded(kItemListPath, "player|password|001|"), "No");
    grant(1, 3);
    grant(6, 1);
    // Eight counts, each closed by "^": slot 1 holds 3 and slot 6 holds 1 from the two grants, and
    // every other slot holds 0.
    EXPECT_EQ(game().postDecoded(kItemListPath, "player|password|001|"), "0^3^0^0^0^0^1^0^");
    GameClient stranger(service());
    // This client has no session cookie, so it is refused even though the payload carries the
    // right password.
    EXPECT_THAT(stranger.postDecoded(kItemListPath, "player|password|001|"), StartsWith("ER|"));
}

TEST_P(ItemsTest, UseTakesBothChosenItemsOrNothing) {
    grant(1, 1);  // service pi 3
    grant(4, 1);  // stake 200
    struct Step {
        std::string codes;
        std::string reply;
    };
    // Order matters: each step before "1^0^" fails while both items are still held, "1^0^" is the
    // only success and takes both, and the two steps after it fail because the items are gone.
    const std::vector<Step> steps = {
        {"N^N^", "ER03"}, {"0^N^", "ER01"}, {"N^1^", "ER02"},
        {"1^1^", "ER02"},  // the service item held is not taken when the stake item is missing
        {"1^0^", "Yes"},  {"1^N^", "ER01"}, {"N^0^", "ER02"},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(game().post(kItemUsePath, "USE^player^" + step.codes), step.reply) << step.codes;
    }
    // All eight slots are zero, which shows that only the successful step took anything and that
    // "1^1^" left the held item in place.
    EXPECT_THAT(StoredItems(service(), "player"), ElementsAre(0, 0, 0, 0, 0, 0, 0, 0));
}

TEST_P(ItemsTest, UseNeedsTheSessionAndAWellFormedRequest) {
    grant(0, 1);
    GameClient stranger(service());
    EXPECT_THAT(stranger.post(kItemUsePath, "USE^player^0^N^"), StartsWith("ER|"));
    // Each payload is wrong in one way: a code that is not accepted, too few or too many fields,
    // the wrong verb, no closing caret, a negative code or an empty name.
    for (const char* payload :
         {"USE^player^4^N^", "USE^player^0^", "USE^player^0^N^N^", "BUY^player^0^N^",
          "USE^player^0^N", "USE^player^-1^N^", "USE^^0^N^"}) {
        EXPECT_THAT(game().post(kItemUsePath, payload), StartsWith("ER|")) << payload;
    }
    // The granted item 0 is still held, so neither the stranger nor any malformed request spent
    // it.
    EXPECT_THAT(StoredItems(service(), "player"), ElementsAre(1, 0, 0, 0, 0, 0, 0, 0));
}

TEST_P(ItemsTest, ExitKeepsTheNewCharacterAndEndsTheSession) {
    EXPECT_EQ(game().post(kExitPath, "OK|001|player|F|"), "OK");
    EXPECT_EQ(StoredAccount(service(), "player").avatar, 1);
    // The first exit ended the session, so a second exit on the same client is refused until it
    // signs in again.
    EXPECT_THAT(game().post(kExitPath, "OK|001|player|3|"), StartsWith("ER|"));

    game().login("player", "password");
    // Avatar 7 is refused and 3 is then stored, and afterwards no session row is left.
    EXPECT_THAT(game().post(kExitPath, "OK|001|player|7|"), StartsWith("ER|"));
    EXPECT_EQ(game().post(kExitPath, "OK|001|player|3|"), "OK");
    EXPECT_EQ(StoredAccount(service(), "player").avatar, 3);
    EXPECT_EQ(StoredCount(service(), "SELECT COUNT(*) FROM sessions"), 0);
}

MATGO_ON_BOTH_BACKENDS(ItemsTest);

}  // namespace
}  // namespace matgo::test
