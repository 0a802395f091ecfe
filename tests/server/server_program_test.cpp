// The real matgo-server program: SIGTERM stops it promptly even while clients trickle bytes.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "support/raw_client.h"

namespace matgo::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The program started with its standard error on a pipe.
class ServerProcess {
  public:
    // Spawns the server program with its standard error sent into a pipe that the test reads. If
    // the pipe cannot be made, it returns with pid_ at -1 and log_ null, so port() yields nothing.
    explicit ServerProcess(const std::filesystem::path& folder) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            return;
        }
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        // In the child, standard error becomes the pipe's write end and the read end is closed.
        posix_spawn_file_actions_adddup2(&files, pipeEnds[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&files, pipeEnds[0]);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        // A spawned child inherits the parent's signal mask unless one is set, so an empty mask
        // keeps SIGTERM deliverable to it.
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
        const std::string db = "sqlite:" + (folder / "game.db").string();
        // Port 0 lets the system pick a free port, which the server then reports in its log.
        std::vector<std::string> words = {MATGO_SERVER_PROGRAM, "serve", "--listen",
                                          "127.0.0.1:0",        "--db",  db};
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        // posix_spawn returns non-zero on failure, so pid_ is reset to keep the destructor from
        // signalling a stale value.
        if (posix_spawn(&pid_, MATGO_SERVER_PROGRAM, &files, &attributes, argv.data(), environ)) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attributes);
        // The parent's copy of the write end is closed so that reading reaches end of file once
        // the child exits instead of blocking.
        close(pipeEnds[1]);
        log_ = fdopen(pipeEnds[0], "r");
    }

    // Kills and reaps the child only if exitWithin has not already reaped it.
    ~ServerProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (log_) {
            fclose(log_);
        }
    }

    // The port from the "serving on HOST:PORT" line of its log, or nothing when it never serves.
    std::optional<int> port() {
        char line[512];
        while (log_ && fgets(line, sizeof line, log_)) {
            const std::string text = line;
            const std::size_t at = text.find("serving on 127.0.0.1:");
            if (at != std::string::npos) {
                return std::stoi(text.substr(at + 21));
            }
        }
        return std::nullopt;
    }

    // Its exit status, once it has exited within the time.
    std::optional<int> exitWithin(std::chrono::milliseconds wait) {
        const Clock::time_point until = Clock::now() + wait;
        while (Clock::now() < until) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                // A death by signal maps to 128 plus the signal, so dying from SIGTERM gives 143
                // rather than the 0 the test expects.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(20ms);
        }
        return std::nullopt;
    }

    pid_t pid() const { return pid_; }

  private:
    pid_t pid_ = -1;
    FILE* log_ = nullptr;
};

// Eight clients send the start of a request and then add one header line every 200 ms, so no
// request ever completes; after 500 ms the server gets SIGTERM and must exit with status 0 within
// five seconds.
TEST(ServerProgram, StopsOnSigtermWhileClientsTrickle) {
    char pattern[] = "/tmp/matgo-program-XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern);
    {
        ServerProcess server(folder);
        ASSERT_GT(server.pid(), 0);
        const std::optional<int> port = server.port();
        ASSERT_TRUE(port);
        std::vector<std::unique_ptr<RawClient>> clients;
        for (int i = 0; i < 8; ++i) {
            clients.push_back(std::make_unique<RawClient>(*port));
            clients.back()->send("POST /home/sub/svp2.asp HTTP/1.1\r\nHost: x\r\n");
        }
        std::atomic<bool> stop = false;
        std::thread trickle([&] {
            while (!stop) {
                for (auto& client : clients) {
                    client->send("X-Slow: a\r\n");
                }
                std::this_thread::sleep_for(200ms);
            }
        });
        std::this_thread::sleep_for(500ms);

        kill(server.pid(), SIGTERM);
        EXPECT_EQ(server.exitWithin(5s), 0);
        stop = true;
        trickle.join();
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace matgo::test
