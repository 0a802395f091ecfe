/*
 * Runs the real server program as a child process on a system-chosen loopback port and learns that
 * port from its log. The constructor spawns the child with stderr on a pipe and starts reader_,
 * which copies the pipe into log_ under mutex_. It then waits on logged_ until the serving line is
 * complete or the pipe closes. stop and kill end the child and set pid_ to -1, so the destructor
 * does not signal it again; the destructor then joins reader_, which returns once the pipe reaches
 * EOF.
 */
#include "support/server_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace matgo::test {

namespace {

constexpr const char* kServing = "serving on 127.0.0.1:";

}  // namespace

ServerProcess::ServerProcess(const std::string& db, const std::vector<std::string>& options) {
    int log[2];
    // O_CLOEXEC keeps both ends out of the child except for the dup2 copy on stderr, so the read
    // end reaches EOF once the child exits.
    if (::pipe2(log, O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipe for the service's log");
    }
    // Port 0 lets the system pick a free port, which the server reports in its log.
    std::vector<std::string> arguments = {MATGO_SERVER_PROGRAM, "serve", "--listen",
                                          "127.0.0.1:0",        "--db",  db};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, log[1], STDERR_FILENO);
    const int spawned =
        posix_spawn(&pid_, MATGO_SERVER_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(log[1]);
    if (spawned != 0) {
        ::close(log[0]);
        pid_ = -1;
        throw std::runtime_error("cannot start " + std::string(MATGO_SERVER_PROGRAM));
    }
    reader_ = std::thread([this, fd = log[0]] { readLog(fd); });

    std::unique_lock lock(mutex_);
    // Waits for a newline after the serving text so the port digits are complete; while that text
    // is absent, find from npos yields npos. A closed log ends the wait early, and 30 seconds
    // bound it.
    const bool serving = logged_.wait_for(lock, std::chrono::seconds(30), [this] {
        return logClosed_ || log_.find('\n', log_.find(kServing)) != std::string::npos;
    });
    const std::size_t at = log_.find(kServing);
    if (!serving || at == std::string::npos) {
        const std::string why = log_;
        lock.unlock();
        stop();
        throw std::runtime_error("matgo-server did not serve: " + why);
    }
    port_ = std::stoi(log_.substr(at + std::string(kServing).size()));
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) {
        stop();
    }
    if (reader_.joinable()) {
        reader_.join();
    }
}

void ServerProcess::readLog(int fd) {
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0) {
        std::lock_guard lock(mutex_);
        log_.append(buffer, static_cast<std::size_t>(got));
        logged_.notify_all();
    }
    ::close(fd);
    std::lock_guard lock(mutex_);
    logClosed_ = true;
    logged_.notify_all();
}

std::string ServerProcess::log() {
    std::lock_guard lock(mutex_);
    return log_;
}

void ServerProcess::kill() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

int ServerProcess::stop() {
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    // A child ended by a signal rather than by exiting yields -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace matgo::test
