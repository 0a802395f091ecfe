// The per-user settings store: text values addressed by application, section and key.
#pragma once

#include <string>
#include <string_view>

namespace matgo {

enum class SettingsStatus {
    Ok,       // the value was read
    Missing,  // no value is stored under the key
    Failed,   // the store could not be read
};

class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    virtual SettingsStatus read(std::string_view application, std::string_view section,
                                std::string_view key, std::string& value) = 0;
    // False when the value could not be stored.
    virtual bool write(std::string_view application, std::string_view section, std::string_view key,
                       std::string_view value) = 0;
};

}  // namespace matgo
