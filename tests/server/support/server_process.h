// The real matgo-server program, serving as a child process of the test on a free loopback
// port, for what only a process can show: a kill in the middle of its work, a restart.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace matgo::test {

class ServerProcess {
  public:
    // Starts `matgo-server serve` on the store with the extra options and waits until it
    // serves. Throws std::runtime_error, with its log, when it does not.
    ServerProcess(const std::string& db, const std::vector<std::string>& options);
    // Stops it with SIGTERM, unless it was killed.
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int port() const { return port_; }
    pid_t pid() const { return pid_; }
    // What it has written to its log so far.
    std::string log();
    // Ends it at once, as a crash or a power cut would (except that the system keeps what
    // it was handed): no chance to finish or flush anything.
    void kill();
    // SIGTERM, then its exit status.
    int stop();

  private:
    void readLog(int fd);

    pid_t pid_ = -1;
    int port_ = 0;
    std::thread reader_;
    std::mutex mutex_;
    std::condition_variable logged_;
    std::string log_;
    bool logClosed_ = false;
};

}  // namespace matgo::test
