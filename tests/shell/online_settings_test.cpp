/*
 * Checks that OnlineSettings_Read takes each setting from the store only when its stored text is
 * usable, and otherwise keeps the default shown in the first test. Each test fills a
 * MemorySettingsStore under kSettingsApplication and kSettingsSection, then reads a fresh
 * OnlineSettings from it. valueOf turns one field back into text, so a single table of rows covers
 * all four settings.
 */
#include "shell/online_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/headless/memory_settings_store.h"
#include "shell/settings_scope.h"

namespace matgo {
namespace {

TEST(OnlineSettings, DefaultsWhenNothingIsStored) {
    MemorySettingsStore store;
    // With an empty store, every field holds its default.
    const OnlineSettings settings = OnlineSettings_Read(store);
    EXPECT_EQ(settings.ServerUrl, "http://127.0.0.1:8631/");
    EXPECT_EQ(settings.ShiftKey, 3);
    EXPECT_EQ(settings.UpdaterArgument, "istw627azacqw");
    EXPECT_EQ(settings.HttpTimeout, 10);
}

TEST(OnlineSettings, DefaultsWhenTheStoreFails) {
    MemorySettingsStore store;
    store.write(kSettingsApplication, kSettingsSection, "ShiftKey", "5");
    // Once reads fail, even the stored "5" gives way to the default 3.
    store.failReads = true;
    EXPECT_EQ(OnlineSettings_Read(store).ShiftKey, 3);
}

struct Row {
    std::string key;
    std::string stored;
    std::string read;  // the setting's value after reading, as text
};

// Any key other than the three named falls through to UpdaterArgument.
std::string valueOf(const OnlineSettings& settings, const std::string& key) {
    if (key == "ServerUrl") {
        return settings.ServerUrl;
    }
    if (key == "ShiftKey") {
        return std::to_string(settings.ShiftKey);
    }
    if (key == "HttpTimeout") {
        return std::to_string(settings.HttpTimeout);
    }
    return settings.UpdaterArgument;
}

TEST(OnlineSettings, StoredValuesAreUsedOnlyWhenUsable) {
    // A ServerUrl is kept with a closing slash added, and refused for another scheme, a missing
    // host, a space or a line break. ShiftKey refuses 0 and 10; HttpTimeout refuses 0, -1 and 301.
    // UpdaterArgument keeps letters, digits, hyphens and underscores, and refuses spaces,
    // semicolons and quotes.
    const Row rows[] = {
        {"ServerUrl", "https://game.example/matgo/", "https://game.example/matgo/"},
        {"ServerUrl", "http://10.0.0.2:8080", "http://10.0.0.2:8080/"},
        {"ServerUrl", "", "http://127.0.0.1:8631/"},
        {"ServerUrl", "ftp://host/", "http://127.0.0.1:8631/"},
        {"ServerUrl", "http://", "http://127.0.0.1:8631/"},
        {"ServerUrl", "http:///path", "http://127.0.0.1:8631/"},
        {"ServerUrl", "http://host/a b/", "http://127.0.0.1:8631/"},
        {"ServerUrl", "http://host/\r\nX: 1", "http://127.0.0.1:8631/"},
        {"ShiftKey", "7", "7"},
        {"ShiftKey", " 9 ", "9"},
        {"ShiftKey", "0", "3"},
        {"ShiftKey", "10", "3"},
        {"ShiftKey", "x", "3"},
        {"HttpTimeout", "30", "30"},
        {"HttpTimeout", "0", "10"},
        {"HttpTimeout", "-1", "10"},
        {"HttpTimeout", "301", "10"},
        {"UpdaterArgument", "abc-123_X", "abc-123_X"},
        {"UpdaterArgument", "", "istw627azacqw"},
        {"UpdaterArgument", "a b", "istw627azacqw"},
        {"UpdaterArgument", "x;rm -rf /", "istw627azacqw"},
        {"UpdaterArgument", "\"x\"", "istw627azacqw"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key + " = " + row.stored);
        // Each row gets a fresh store, so no value from an earlier row can leak into the next.
        MemorySettingsStore store;
        store.write(kSettingsApplication, kSettingsSection, row.key, row.stored);
        EXPECT_EQ(valueOf(OnlineSettings_Read(store), row.key), row.read);
    }
}

}  // namespace
}  // namespace matgo
