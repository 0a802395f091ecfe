#include "platform/headless/memory_settings_store.h"

namespace matgo {

namespace {

std::tuple<std::string, std::string, std::string> makeKey(std::string_view application,
                                                          std::string_view section,
                                                          std::string_view key) {
    return {std::string(application), std::string(section), std::string(key)};
}

}  // namespace

SettingsStatus MemorySettingsStore::read(std::string_view application, std::string_view section,
                                         std::string_view key, std::string& value) {
    if (failReads) {
        return SettingsStatus::Failed;
    }
    const auto it = values_.find(makeKey(application, section, key));
    if (it == values_.end()) {
        return SettingsStatus::Missing;
    }
    value = it->second;
    return SettingsStatus::Ok;
}

bool MemorySettingsStore::write(std::string_view application, std::string_view section,
                                std::string_view key, std::string_view value) {
    if (failWrites) {
        return false;
    }
    ++writes;
    values_[makeKey(application, section, key)] = std::string(value);
    return true;
}

std::optional<std::string> MemorySettingsStore::stored(std::string_view application,
                                                       std::string_view section,
                                                       std::string_view key) const {
    const auto it = values_.find(makeKey(application, section, key));
    if (it == values_.end()) {
        return std::nullopt;
    }
    return it->second;
}

void MemorySettingsStore::erase(std::string_view application, std::string_view section,
                                std::string_view key) {
    values_.erase(makeKey(application, section, key));
}

}  // namespace matgo
