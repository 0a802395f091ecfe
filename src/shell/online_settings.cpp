#include "shell/online_settings.h"

#include <algorithm>
#include <optional>

#include "shell/numeric_text.h"
#include "shell/paths.h"
#include "shell/settings_scope.h"

namespace matgo {

namespace {

std::optional<std::string> storedText(SettingsStore& store, std::string_view key) {
    std::string value;
    if (store.read(kSettingsApplication, kSettingsSection, key, value) != SettingsStatus::Ok) {
        return std::nullopt;
    }
    return value;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// An http or https address with a host part and no spaces or control characters.
bool isServerUrl(std::string_view url) {
    const bool printable = std::all_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte != 0x7F;
    });
    const std::size_t scheme = startsWith(url, "https://") ? 8 : startsWith(url, "http://") ? 7 : 0;
    return printable && scheme > 0 && url.size() > scheme && url[scheme] != '/';
}

// The updater is started with this text as its one argument: letters, digits, '-' and '_' only,
// so an edited settings file cannot add arguments or shell syntax to the updater's command line.
bool isUpdaterArgument(std::string_view argument) {
    return !argument.empty() && std::all_of(argument.begin(), argument.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_';
    });
}

}  // namespace

OnlineSettings OnlineSettings_Read(SettingsStore& store) {
    OnlineSettings settings;
    if (const auto url = storedText(store, "ServerUrl"); url && isServerUrl(*url)) {
        settings.ServerUrl = Path_WithSeparator(*url);
    }
    if (const auto key = storedText(store, "ShiftKey")) {
        settings.ShiftKey = Text_NumberInRange(*key, 1, 9).value_or(settings.ShiftKey);
    }
    if (const auto argument = storedText(store, "UpdaterArgument");
        argument && isUpdaterArgument(*argument)) {
        settings.UpdaterArgument = *argument;
    }
    if (const auto timeout = storedText(store, "HttpTimeout")) {
        settings.HttpTimeout = Text_NumberInRange(*timeout, 1, 300).value_or(settings.HttpTimeout);
    }
    return settings;
}

}  // namespace matgo
