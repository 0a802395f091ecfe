// The settings of the online channel, read once at start-up: the game server's base URL, the
// key of the payload shift (it must equal the server's), the argument the updater is started with
// and the time-out of a web request. A missing or unusable stored value gives the default.
#pragma once

#include <string>

#include "platform/settings_store.h"

namespace matgo {

struct OnlineSettings {
    std::string ServerUrl = "http://127.0.0.1:8631/";  // always ends in "/"
    int ShiftKey = 3;                                  // a single digit, 1..9
    std::string UpdaterArgument = "istw627azacqw";
    int HttpTimeout = 10;  // seconds, 1..300
};

// Keys "ServerUrl", "ShiftKey", "UpdaterArgument" and "HttpTimeout" of the game scope.
OnlineSettings OnlineSettings_Read(SettingsStore& store);

}  // namespace matgo
