/*
 * Starts the matgo-server program as a child process and learns which loopback port it chose. The
 * constructor spawns it with stderr sent to the log file, then polls that file every 20 ms until
 * the "serving on" line appears, the child exits, or 30 seconds pass. The port is parsed from the
 * log line. stop() sends SIGTERM and reaps the child; both the destructor and the timeout path use
 * it.
 */
#include "service_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace matgo::bench {

namespace {

constexpr const char* kServing = "serving on 127.0.0.1:";
constexpr std::chrono::seconds kStartTime{30};

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

ServiceProcess::ServiceProcess(const std::string& db, int threads,
                               const std::filesystem::path& log) {
    std::vector<std::string> arguments = {
        MATGO_SERVER_PROGRAM, "serve", "--listen", "127.0.0.1:0", "--db", db,
        // The clients report back to back, far faster than hands are played.
        "--min-seconds-per-hand", "0"};
    // A zero or negative count leaves out --threads, so the server keeps its own default.
    if (threads > 0) {
        arguments.insert(arguments.end(), {"--threads", std::to_string(threads)});
    }
    // The argv pointers point into the strings in `arguments`, which must stay alive and unchanged
    // until posix_spawn has returned.
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Only stderr is redirected. O_TRUNC clears the log, so a "serving on" line left from an
    // earlier run cannot be mistaken for this one.
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int spawned =
        posix_spawn(&pid_, MATGO_SERVER_PROGRAM, &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        pid_ = -1;
        throw std::runtime_error("cannot start " + std::string(MATGO_SERVER_PROGRAM));
    }
    const auto deadline = std::chrono::steady_clock::now() + kStartTime;
    for (std::string text = readAll(log);; text = readAll(log)) {
        const std::size_t at = text.find(kServing);
        if (at != std::string::npos && text.find('\n', at) != std::string::npos) {
            port_ = std::stoi(text.substr(at + std::string(kServing).size()));
            return;
        }
        // waitpid has already reaped the exited child, so pid_ is cleared and stop() will not
        // signal a pid that is no longer ours.
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            throw std::runtime_error("matgo-server stopped: " + text);
        }
        // A constructor that throws never runs its destructor, so the child is stopped here before
        // throwing.
        if (std::chrono::steady_clock::now() > deadline) {
            stop();
            throw std::runtime_error("matgo-server did not serve: " + text);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

ServiceProcess::~ServiceProcess() {
    stop();
}

void ServiceProcess::stop() noexcept {
    // pid_ is -1 after a failed spawn, after reaping, or after an earlier stop(), so calling
    // stop() twice is harmless.
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}

}  // namespace matgo::bench
