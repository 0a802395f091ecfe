#include "loopback_service.h"

#include <stdexcept>

#include "online/wire_codec.h"

namespace matgo::test {

namespace {

// A POST body without this prefix is still logged, with an empty payload.
constexpr std::string_view kBodyPrefix = "sdata=";

}  // namespace

LoopbackService::LoopbackService(int shiftKey) : shiftKey_(shiftKey) {
    server_.Post(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
        std::string payload;
        if (request.body.starts_with(kBodyPrefix)) {
            payload =
                Net_Decode(std::string_view(request.body).substr(kBodyPrefix.size()), shiftKey_)
                    .value_or("<undecodable>");
        }
        const std::lock_guard lock(mutex_);
        const std::string path = key(request.path);
        // Logged before the lookup, so a POST to a path with no answer is kept too and then gets
        // 404.
        posts_.emplace_back(path, payload);
        const auto answer = answers_.find(path);
        if (answer == answers_.end()) {
            response.status = 404;
            return;
        }
        response.set_content(answer->second, "text/plain; charset=utf-8");
    });
    server_.Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(mutex_);
        const auto page = pages_.find(key(request.path));
        if (page == pages_.end()) {
            response.status = 404;
            return;
        }
        response.set_content(page->second, "text/html; charset=utf-8");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        throw std::runtime_error("no free loopback port");
    }
    // Spinning until is_running keeps the constructor from returning before the server loop has
    // started.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) {
        std::this_thread::yield();
    }
}

LoopbackService::~LoopbackService() {
    // stop() ends listen_after_bind; without it, join would wait forever.
    server_.stop();
    thread_.join();
}

std::string LoopbackService::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

void LoopbackService::answer(const std::string& path, const std::string& text) {
    const std::lock_guard lock(mutex_);
    answers_[key(path)] = text;
}

void LoopbackService::answerEncoded(const std::string& path, const std::string& text) {
    answer(path, Net_Encode(text, shiftKey_).value());
}

void LoopbackService::page(const std::string& path, const std::string& html) {
    const std::lock_guard lock(mutex_);
    pages_[key(path)] = html;
}

std::vector<std::string> LoopbackService::payloads(const std::string& path) const {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> found;
    for (const auto& [posted, payload] : posts_) {
        if (posted == key(path)) {
            found.push_back(payload);
        }
    }
    return found;
}

std::string LoopbackService::key(const std::string& path) {
    // "//home/x" gives "home/x"; an all-slash or empty path gives an empty key.
    const std::size_t start = path.find_first_not_of('/');
    return start == std::string::npos ? std::string() : path.substr(start);
}

}  // namespace matgo::test
