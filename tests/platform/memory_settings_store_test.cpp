/*
 * Tests the headless platform's in-memory settings store. Texts are kept per application, section
 * and key, every successful write is counted, reads and erases work by key, and a switch makes
 * writes fail.
 */
#include "platform/headless/memory_settings_store.h"

#include <gtest/gtest.h>

#include <string>

namespace matgo {
namespace {

// Keys are told apart by all three names; a write over a kept key replaces its text in place.
TEST(MemorySettingsStore, KeepsOneTextPerKeyAndCountsEveryWrite) {
    MemorySettingsStore store;
    EXPECT_TRUE(store.write("App", "Section", "Key", "one"));
    EXPECT_TRUE(store.write("App", "Section", "Key2", "two"));
    EXPECT_TRUE(store.write("App", "Other", "Key", "three"));
    EXPECT_TRUE(store.write("App", "Section", "Key", "a longer text than before"));
    // Four writes are counted even though only three keys exist, because the overwrite counts too.
    EXPECT_EQ(store.writes, 4);
    EXPECT_EQ(store.stored("App", "Section", "Key"), "a longer text than before");
    EXPECT_EQ(store.stored("App", "Section", "Key2"), "two");
    EXPECT_EQ(store.stored("App", "Other", "Key"), "three");
    // Splitting the same characters differently between section and key names another key, so the
    // names are not joined into one string.
    EXPECT_EQ(store.stored("App", "Sectio", "nKey"), std::nullopt);

    std::string value;
    EXPECT_EQ(store.read("App", "Other", "Key", value), SettingsStatus::Ok);
    EXPECT_EQ(value, "three");
    store.erase("App", "Other", "Key");
    // Erasing a key that was never written leaves the store as it was.
    store.erase("App", "Other", "Missing");
    EXPECT_EQ(store.read("App", "Other", "Key", value), SettingsStatus::Missing);
    EXPECT_EQ(store.stored("App", "Section", "Key2"), "two");
}

TEST(MemorySettingsStore, FailingWritesStoreAndCountNothing) {
    MemorySettingsStore store;
    // With failWrites set, write returns false and leaves both the count and the stored texts
    // unchanged.
    store.failWrites = true;
    EXPECT_FALSE(store.write("App", "Section", "Key", "one"));
    EXPECT_EQ(store.writes, 0);
    EXPECT_EQ(store.stored("App", "Section", "Key"), std::nullopt);
}

}  // namespace
}  // namespace matgo
