#include "base/rate_limit.h"

#include <arpa/inet.h>

#include <cstdio>

namespace matgo {

namespace {

// Ended windows are swept out once this many keys are held, so the table stays as large as the
// number of sources seen within one window.
constexpr std::size_t kSweepAbove = 4096;

}  // namespace

RateLimit::RateLimit(std::int64_t limit, std::int64_t windowSeconds)
    : limit_(limit), windowSeconds_(windowSeconds) {}

RateLimit::Window& RateLimit::windowOf(const std::string& key, std::int64_t now) {
    if (windows_.size() > kSweepAbove) {
        forgetEndedWindows(now);
    }
    Window& window = windows_[key];
    if (now - window.start >= windowSeconds_ || now < window.start) {
        window = {now, 0};
    }
    return window;
}

bool RateLimit::admit(const std::string& key, std::int64_t now) {
    const std::lock_guard lock(mutex_);
    Window& window = windowOf(key, now);
    if (window.count >= limit_) {
        ++refused_;
        return false;
    }
    ++window.count;
    return true;
}

std::int64_t RateLimit::takeRefused() {
    const std::lock_guard lock(mutex_);
    const std::int64_t refused = refused_;
    refused_ = 0;
    return refused;
}

void RateLimit::forgetEndedWindows(std::int64_t now) {
    std::erase_if(windows_,
                  [&](const auto& entry) { return now - entry.second.start >= windowSeconds_; });
}

std::string RateLimit_AddressKey(std::string_view address) {
    const std::string text(address);
    unsigned char bytes[16];
    if (inet_pton(AF_INET6, text.c_str(), bytes) != 1) {
        return text;
    }
    if (bytes[0] == 0 && text.find('.') != std::string::npos) {
        return text;  // an IPv4 address written the IPv6 way names one host
    }
    std::string key = "v6:";
    char hex[3];
    for (int i = 0; i < 8; ++i) {
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        key += hex;
    }
    return key;
}

}  // namespace matgo
