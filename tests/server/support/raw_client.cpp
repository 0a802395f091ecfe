/*
 * Drives one loopback TCP connection by hand. The constructor connects, send writes every byte it
 * is given, and receive and closedWithin read against deadlines through readable, which polls the
 * socket. ResidentKiB reads this process's memory from /proc.
 */
#include "support/raw_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace matgo::test {

namespace {

using Clock = std::chrono::steady_clock;

// Waits until the socket has something to read (or its end); false when the time passes first.
// A time already passed still looks once.
bool readable(int socket, Clock::time_point until) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    pollfd polled{socket, POLLIN, 0};
    // poll also reports a hang-up or an error as ready, so the recv that follows sees the end.
    return poll(&polled, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0))) > 0;
}

}  // namespace

RawClient::RawClient(int port) {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A failed connect leaves socket_ at -1, which connected() reports and the destructor skips.
    if (socket_ >= 0 && connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address)) {
        close(socket_);
        socket_ = -1;
    }
}

RawClient::~RawClient() {
    if (socket_ >= 0) {
        close(socket_);
    }
}

bool RawClient::send(std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL makes a write to a closed connection fail here instead of raising SIGPIPE
        // in the test process.
        const ssize_t sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

std::string RawClient::receive(std::chrono::milliseconds quiet) {
    std::string answer;
    char buffer[4096];
    // The deadline is set afresh before each read, so with a quiet time of 200 ms, bytes arriving
    // every 100 ms keep it reading.
    while (readable(socket_, Clock::now() + quiet)) {
        const ssize_t got = recv(socket_, buffer, sizeof buffer, 0);
        if (got <= 0) {
            break;
        }
        answer.append(buffer, static_cast<std::size_t>(got));
    }
    return answer;
}

bool RawClient::closedWithin(std::chrono::milliseconds wait) {
    const Clock::time_point until = Clock::now() + wait;
    char buffer[4096];
    while (readable(socket_, until)) {
        if (recv(socket_, buffer, sizeof buffer, 0) <= 0) {
            return true;
        }
    }
    return false;
}

std::int64_t ResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) {
            // A line such as "VmRSS:   5120 kB" gives 5120, because stoll skips the spaces and
            // stops at the unit.
            return std::stoll(line.substr(6));
        }
    }
    return -1;
}

}  // namespace matgo::test
