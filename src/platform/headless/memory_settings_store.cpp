/*
 * Keeps settings in a map keyed by application, section and key. Flags let a test make reads fail
 * or writes be refused, and a counter records the writes that were accepted. stored and erase give
 * tests direct access to the map and ignore both flags.
 */
#include "platform/headless/memory_settings_store.h"

namespace matgo {

namespace {

std::tuple<std::string_view, std::string_view, std::string_view> viewKey(
    std::string_view application, std::string_view section, std::string_view key) {
    // A tuple of views compares field by field, like the owned key, so lookups need no copied
    // strings.
    return {application, section, key};
}

}  // namespace

SettingsStatus MemorySettingsStore::read(std::string_view application, std::string_view section,
                                         std::string_view key, std::string& value) {
    if (failReads) {
        // Failure is reported before lookup, so the output value stays untouched.
        return SettingsStatus::Failed;
    }
    const auto it = values_.find(viewKey(application, section, key));
    if (it == values_.end()) {
        // value is left as the caller passed it, so a default set beforehand survives.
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
    // Every accepted write counts, including an overwrite with an equal value; refused writes do
    // not count.
    ++writes;
    // One lower_bound serves both cases: it finds an existing entry to update, or else the place
    // where the new entry belongs.
    const auto it = values_.lower_bound(viewKey(application, section, key));
    if (it != values_.end() && it->first == viewKey(application, section, key)) {
        it->second.assign(value);
        return true;
    }
    // Only a new entry builds an owned Key, and the hint saves a second search.
    values_.emplace_hint(it, Key(application, section, key), value);
    return true;
}

std::optional<std::string> MemorySettingsStore::stored(std::string_view application,
                                                       std::string_view section,
                                                       std::string_view key) const {
    const auto it = values_.find(viewKey(application, section, key));
    if (it == values_.end()) {
        return std::nullopt;
    }
    // Unlike read, this ignores failReads and leaves the write counter alone.
    return it->second;
}

void MemorySettingsStore::erase(std::string_view application, std::string_view section,
                                std::string_view key) {
    const auto it = values_.find(viewKey(application, section, key));
    // Erasing an absent key does nothing.
    if (it != values_.end()) {
        values_.erase(it);
    }
}

}  // namespace matgo
