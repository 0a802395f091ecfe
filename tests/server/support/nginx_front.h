// nginx run from a scratch folder with the repository's site (deploy/nginx/), pointed at one or
// more instances of the service on loopback ports, and the raw exchanges the tests send through
// it from chosen loopback source addresses.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace matgo::test {

inline constexpr const char* kNginx = "/usr/sbin/nginx";

class NginxFront {
  public:
    // The site's upstream gets one server line per port.
    explicit NginxFront(const std::vector<int>& servicePorts);
    ~NginxFront();
    NginxFront(const NginxFront&) = delete;
    NginxFront& operator=(const NginxFront&) = delete;

    // Whether nginx answers within a few seconds; the reason in `why` when not.
    bool ready(std::string& why) const;
    int port() const { return port_; }

  private:
    static std::filesystem::path makeFolder();
    std::string tempPaths() const;

    std::filesystem::path folder_;
    int port_;
    pid_t pid_ = 0;
};

// A free loopback port, for a server the test starts.
int FreeLoopbackPort();

// Sends one whole request from the given loopback source address and returns the reply, read
// until the peer closes or stays silent for five seconds.
std::string Exchange(const std::string& source, int port, const std::string& request);

// A URL-encoded form posted on a connection of its own.
std::string FormPost(const std::string& path, const std::string& form,
                     const std::string& extraHeaders = "");

// The status of a raw reply; 0 when it is none.
int StatusOf(const std::string& reply);

}  // namespace matgo::test
