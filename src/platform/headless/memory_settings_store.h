// A settings store held in memory, with switches that make reads or writes fail so that the
// repair paths of the settings rules can be exercised.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "platform/settings_store.h"

namespace matgo {

class MemorySettingsStore final : public SettingsStore {
  public:
    SettingsStatus read(std::string_view application, std::string_view section,
                        std::string_view key, std::string& value) override;
    bool write(std::string_view application, std::string_view section, std::string_view key,
               std::string_view value) override;

    // Stored text, or nothing when the key holds no value.
    std::optional<std::string> stored(std::string_view application, std::string_view section,
                                      std::string_view key) const;
    void erase(std::string_view application, std::string_view section, std::string_view key);

    bool failReads = false;
    bool failWrites = false;
    int writes = 0;

  private:
    using Key = std::tuple<std::string, std::string, std::string>;
    // Looked up by views of the three names, so that finding a key builds no strings.
    std::map<Key, std::string, std::less<>> values_;
};

}  // namespace matgo
