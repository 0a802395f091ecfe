// The store of the user's hands: what is kept reads back newest first, it lasts from one run of
// the program to the next, and a folder that cannot be written costs the record, not a crash.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "history/hand_store.h"

namespace matgo {
namespace {

namespace fs = std::filesystem;

// Makes a fresh directory under the system temporary folder; mkdtemp replaces the XXXXXX in place,
// so the pattern string must be writable.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "hand-store-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        std::error_code ignored;
        // Write permission is given back first because one test leaves the folder read-only, which
        // would stop remove_all; errors go to the error code, so the destructor never throws.
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Builds a record whose deal order is the cards 0 to 48 as two-digit pairs, "00" to "48". A
// negative amount makes the computer the winner, and the time is offset by the amount, so
// handWon(-200) gets 1797119800.
HandRecord handWon(std::int64_t money) {
    HandRecord record;
    for (int card = 0; card < 49; ++card) {
        record.dealOrder += static_cast<char>('0' + card / 10);
        record.dealOrder += static_cast<char>('0' + card % 10);
    }
    record.decisions = {{DecisionKind::Card, 1, 3}, {DecisionKind::Card, 0, 40, 12, true}};
    record.outcome.winner = money >= 0 ? HandWinner::User : HandWinner::Computer;
    record.outcome.userMoney = money;
    record.time = 1797120000 + money;
    return record;
}

TEST(HandStore, KeepsHandsAndReadsTheLatestNewestFirst) {
    ScratchFolder scratch;
    const std::string folder = (scratch.path() / "data" / "velmora-matgo").string();
    {
        HandStore store(folder);
        EXPECT_TRUE(store.latest(10).empty());
        for (const std::int64_t money : {100, -200, 300}) {
            EXPECT_TRUE(store.keep(handWon(money))) << store.problem();
        }
    }
    // The next run of the program finds them.
    HandStore store(folder);
    const std::vector<StoredHand> hands = store.latest(2);
    ASSERT_EQ(hands.size(), 2U);
    // Newest means kept last, not latest time: the -200 hand has the earliest time, yet it comes
    // second, after the 300 hand.
    EXPECT_EQ(hands[0].record, handWon(300));
    EXPECT_EQ(hands[1].record, handWon(-200));
    // Ids grow in the order the hands were kept.
    EXPECT_GT(hands[0].id, hands[1].id);
    EXPECT_EQ(store.latest(10).size(), 3U);
}

// A plain file where the data folder should be stops every user, the superuser too.
TEST(HandStore, AFolderThatCannotBeMadeCostsTheRecordOnly) {
    ScratchFolder scratch;
    const fs::path blocker = scratch.path() / "share";
    std::FILE* file = std::fopen(blocker.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    HandStore store((blocker / "velmora-matgo").string());
    EXPECT_FALSE(store.keep(handWon(100)));
    EXPECT_NE(store.problem().find("velmora-matgo"), std::string::npos) << store.problem();
    EXPECT_TRUE(store.latest(10).empty());
    // The failure lasts: a second keep fails the same way.
    EXPECT_FALSE(store.keep(handWon(200)));
}

TEST(HandStore, AFolderWithoutTheRightToWriteCostsTheRecordOnly) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "the superuser writes anywhere";
    }
    ScratchFolder scratch;
    // Read and search only, so the store's folder cannot be created inside.
    fs::permissions(scratch.path(), fs::perms::owner_read | fs::perms::owner_exec);
    HandStore store((scratch.path() / "velmora-matgo").string());
    EXPECT_FALSE(store.keep(handWon(100)));
    EXPECT_FALSE(store.problem().empty());
}

TEST(HandStore, AFileThatIsNoDatabaseIsRefusedAsWell) {
    ScratchFolder scratch;
    HandStore first(scratch.path().string());
    ASSERT_TRUE(first.keep(handWon(100)));
    {
        // first.path() is the file the store wrote; its contents are replaced with plain text.
        std::FILE* file = std::fopen(first.path().c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("not a database, but text of another program", file);
        std::fclose(file);
    }
    HandStore second(scratch.path().string());
    EXPECT_FALSE(second.keep(handWon(200)));
    EXPECT_FALSE(second.problem().empty());
    EXPECT_TRUE(second.latest(10).empty());
}

TEST(HandStore, LiesInTheUsersDataFolder) {
    EXPECT_EQ(HandStore_Folder("/x/data", "/home/u"), "/x/data/velmora-matgo");
    // An empty or null data folder falls back to .local/share under the home folder.
    EXPECT_EQ(HandStore_Folder("", "/home/u"), "/home/u/.local/share/velmora-matgo");
    EXPECT_EQ(HandStore_Folder(nullptr, "/home/u"), "/home/u/.local/share/velmora-matgo");
}

}  // namespace
}  // namespace matgo
