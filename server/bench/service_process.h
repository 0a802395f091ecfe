// The real matgo-server serving the bench as a process of its own on a free loopback port, so
// that its processor time is its own and not the clients' (process_time.h).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace matgo::bench {

class ServiceProcess {
  public:
    // Starts `matgo-server serve` on the store with no pace between hands and the given request
    // threads (0: its default), its log written to the file, and waits until it serves. Throws
    // std::runtime_error with its log when it does not.
    ServiceProcess(const std::string& db, int threads, const std::filesystem::path& log);
    // Stops it with SIGTERM and waits for it.
    ~ServiceProcess();
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    int port() const { return port_; }
    pid_t pid() const { return pid_; }

  private:
    void stop() noexcept;

    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace matgo::bench
