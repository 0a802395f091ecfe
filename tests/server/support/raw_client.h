// A TCP client of the service that sends exactly the bytes it is given, for what no HTTP library
// sends: heads that trickle in, floods, connections that say nothing. And the test process's
// resident memory, which the service (running inside it) shares.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace matgo::test {

class RawClient {
  public:
    explicit RawClient(int port);
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return socket_ >= 0; }
    // False once the service has closed the connection.
    bool send(std::string_view bytes);
    // What the service sends until it closes the connection, or until `quiet` passes without a
    // byte.
    std::string receive(std::chrono::milliseconds quiet);
    // Whether the service closes the connection (an end or a reset) within `wait`; what it sends
    // meanwhile is dropped.
    bool closedWithin(std::chrono::milliseconds wait);

  private:
    int socket_ = -1;
};

// The resident memory of this process in KiB (VmRSS).
std::int64_t ResidentKiB();

}  // namespace matgo::test
