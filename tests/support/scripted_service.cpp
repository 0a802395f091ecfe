/*
 * A loopback HTTP server that plays the service side for tests. POST answers come from scripted
 * text, status and cookie per path; GET pages come from a separate map; anything not scripted gets
 * 404. Every POST is recorded, with its form payload decoded, whether or not an answer exists. The
 * server thread and the test thread share the maps and the record list under one mutex. The
 * constructor returns only once the server is running, and the destructor stops and joins it.
 * ClosedLoopbackPort and SilentListener give a port nobody listens on and one that accepts
 * connections but never answers.
 */
#include "support/scripted_service.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "online/wire_codec.h"

namespace matgo::test {

namespace {

// A body that starts with this has the rest decoded with the shift key into the request's payload;
// other bodies leave the payload empty.
constexpr std::string_view kBodyPrefix = "sdata=";

// A TCP socket bound to a free loopback port; the port is written to `port`.
int boundLoopbackSocket(int& port) {
    // Port 0 lets the kernel pick any free port; getsockname then reads back the port it chose.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("no loopback socket");
    }
    port = ntohs(address.sin_port);
    return fd;
}

std::string urlOf(int port) {
    return "http://127.0.0.1:" + std::to_string(port) + "/";
}

}  // namespace

ScriptedService::ScriptedService(int shiftKey) : shiftKey_(shiftKey) {
    // Paths go through key, so "/login" and "login" address the same answer.
    server_.Post(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
        ReceivedRequest received{key(request.path),
                                 request.get_header_value("Content-Type"),
                                 request.body,
                                 {},
                                 request.get_header_value("Cookie")};
        // A body that fails to decode is still recorded, with "<undecodable>" as its payload, so
        // tests can see the request was made.
        if (received.body.starts_with(kBodyPrefix)) {
            received.payload =
                Net_Decode(std::string_view(received.body).substr(kBodyPrefix.size()), shiftKey_)
                    .value_or("<undecodable>");
        }
        // The lock is taken only after decoding, which touches no shared state. The request is
        // appended even when it ends in 404.
        const std::lock_guard lock(mutex_);
        const auto answer = answers_.find(received.path);
        received_.push_back(std::move(received));
        if (answer == answers_.end()) {
            response.status = 404;
            return;
        }
        response.status = answer->second.status;
        if (!answer->second.cookie.empty()) {
            response.set_header("Set-Cookie", answer->second.cookie);
        }
        response.set_content(answer->second.text, "text/plain; charset=utf-8");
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
    // Binding happens before the thread starts, so baseUrl is valid as soon as the constructor
    // returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        throw std::runtime_error("no free loopback port");
    }
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Spins until the server listens, so a request sent right after construction is not lost.
    while (!server_.is_running()) {
        std::this_thread::yield();
    }
}

// stop makes listen_after_bind return, which lets the join finish.
ScriptedService::~ScriptedService() {
    server_.stop();
    thread_.join();
}

std::string ScriptedService::baseUrl() const {
    return urlOf(port_);
}

// Replaces text and status but keeps any cookie set earlier for the path; setCookie in turn leaves
// text and status alone.
void ScriptedService::reply(const std::string& path, const std::string& text, int status) {
    const std::lock_guard lock(mutex_);
    Answer& answer = answers_[key(path)];
    answer.text = text;
    answer.status = status;
}

// value() throws when the text cannot be encoded, failing the test at the point of scripting.
void ScriptedService::replyEncoded(const std::string& path, const std::string& text) {
    reply(path, Net_Encode(text, shiftKey_).value());
}

void ScriptedService::setCookie(const std::string& path, const std::string& header) {
    const std::lock_guard lock(mutex_);
    answers_[key(path)].cookie = header;
}

void ScriptedService::page(const std::string& path, const std::string& html) {
    const std::lock_guard lock(mutex_);
    pages_[key(path)] = html;
}

// Returns a copy taken under the lock, so the caller can read it while the server thread keeps
// appending.
std::vector<ReceivedRequest> ScriptedService::requests() const {
    const std::lock_guard lock(mutex_);
    return received_;
}

// Payloads come in arrival order; a matching request without the form prefix contributes an empty
// string.
std::vector<std::string> ScriptedService::payloads(const std::string& path) const {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> found;
    for (const ReceivedRequest& request : received_) {
        if (request.path == key(path)) {
            found.push_back(request.payload);
        }
    }
    return found;
}

// Strips every leading slash: "//a/b" gives "a/b", while "/" and "" both give "".
std::string ScriptedService::key(const std::string& path) {
    const std::size_t start = path.find_first_not_of('/');
    return start == std::string::npos ? std::string() : path.substr(start);
}

// The port is bound and then closed without listening, so right afterwards nothing is listening on
// it.
int ClosedLoopbackPort() {
    int port = 0;
    ::close(boundLoopbackSocket(port));
    return port;
}

SilentListener::SilentListener() {
    socket_ = boundLoopbackSocket(port_);
    // The kernel completes the connections of the backlog; nobody ever reads them.
    ::listen(socket_, 8);
}

// Closing the socket also drops the connections still waiting in its backlog.
SilentListener::~SilentListener() {
    ::close(socket_);
}

std::string SilentListener::baseUrl() const {
    return urlOf(port_);
}

}  // namespace matgo::test
