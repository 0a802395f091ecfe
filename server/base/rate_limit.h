// Counting events per key (a client's address, say) in fixed windows of time, to bound what one
// source can make the service do: at most `limit` events per key in each window. Safe to use from
// every request thread.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace matgo {

class RateLimit {
  public:
    RateLimit(std::int64_t limit, std::int64_t windowSeconds);

    // Counts an event of the key at `now` (seconds); false when the key's window is used up.
    bool admit(const std::string& key, std::int64_t now);
    // How many events were refused since the last call.
    std::int64_t takeRefused();

  private:
    struct Window {
        std::int64_t start = 0;
        std::int64_t count = 0;
    };
    // The key's current window; the caller holds the mutex.
    Window& windowOf(const std::string& key, std::int64_t now);
    void forgetEndedWindows(std::int64_t now);

    const std::int64_t limit_;
    const std::int64_t windowSeconds_;
    std::mutex mutex_;
    std::unordered_map<std::string, Window> windows_;
    std::int64_t refused_ = 0;
};

// The key of a client's address: an IPv4 address as it is; an IPv6 address by its first 64 bits,
// the part one subscriber is given whole.
std::string RateLimit_AddressKey(std::string_view address);

}  // namespace matgo
