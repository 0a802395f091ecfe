// Values kept for a few seconds of the service's clock, shared by the request threads. A value
// past its time is made again by the next request that needs it; nothing is invalidated
// earlier, so a reader may see a value up to `keepSeconds` old. The number of values held is
// bounded: ended ones are swept out when the bound is reached, and beyond it values are made
// for the one request and not kept.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

namespace matgo {

template <typename Key, typename Value>
class ExpiringCache {
  public:
    ExpiringCache(std::int64_t keepSeconds, std::size_t maxValues)
        : keepSeconds_(keepSeconds), maxValues_(maxValues) {}

    // The kept value of the key, or make() run (outside the lock, so other keys are served
    // meanwhile) and its value kept.
    template <typename Make>
    Value get(const Key& key, std::int64_t now, Make&& make) {
        {
            const std::lock_guard lock(mutex_);
            const auto found = values_.find(key);
            if (found != values_.end() && current(found->second.madeAt, now)) {
                return found->second.value;
            }
        }
        Value value = make();
        const std::lock_guard lock(mutex_);
        if (values_.size() >= maxValues_) {
            std::erase_if(values_,
                          [&](const auto& entry) { return !current(entry.second.madeAt, now); });
        }
        if (values_.size() < maxValues_ || values_.contains(key)) {
            values_.insert_or_assign(key, Kept{value, now});
        }
        return value;
    }

  private:
    struct Kept {
        Value value;
        std::int64_t madeAt = 0;
    };

    // A clock set back makes every value old.
    bool current(std::int64_t madeAt, std::int64_t now) const {
        return now >= madeAt && now - madeAt < keepSeconds_;
    }

    const std::int64_t keepSeconds_;
    const std::size_t maxValues_;
    std::mutex mutex_;
    std::map<Key, Kept> values_;
};

}  // namespace matgo
