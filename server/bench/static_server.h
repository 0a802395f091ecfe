// nginx serving one small static file on a loopback port, as the yardstick of the service's
// rates: the fastest a web server answers a request on this machine. It runs in the foreground
// as a child of the bench, with its configuration, pid file, logs and file in a temporary
// folder of its own, and stops with the object.
#pragma once

#include <sys/types.h>

#include <string>

namespace matgo::bench {

inline constexpr const char* kNginxProgram = "/usr/sbin/nginx";

class StaticServer {
  public:
    // Starts nginx with one worker per processor, serving `content` at path(). Throws
    // std::runtime_error, with the reason, when it does not answer.
    explicit StaticServer(const std::string& content);
    ~StaticServer();
    StaticServer(const StaticServer&) = delete;
    StaticServer& operator=(const StaticServer&) = delete;

    int port() const { return port_; }
    // The master's: its workers are its children.
    pid_t pid() const { return pid_; }
    static const char* path() { return "/hand.txt"; }

  private:
    void writeConfiguration(const std::string& content);
    void launch();
    void waitUntilAnswering();
    void stop() noexcept;

    std::string folder_;
    int port_ = 0;
    pid_t pid_ = -1;
};

}  // namespace matgo::bench
