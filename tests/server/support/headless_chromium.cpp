/*
 * Runs the chromium found on the PATH as a child process against one URL and collects what it
 * wrote. Each visit gets a ScratchFolder holding its profile, log and network-log files, and the
 * folder is removed when Chromium_Visit returns. endedWithin bounds the wait and kills a run that
 * overstays. fileText reads the two logs back once the process has ended.
 */
#include "support/headless_chromium.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

namespace matgo::test {

namespace {

constexpr auto kVisitTime = std::chrono::seconds(60);

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Waits for the process to end within the time; kills it otherwise.
bool endedWithin(pid_t pid, std::chrono::seconds time) {
    const auto until = std::chrono::steady_clock::now() + time;
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs, so this loop polls every 50 ms
    // instead of blocking.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// A folder of its own for the profile and the logs, removed with it.
struct ScratchFolder {
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "matgo-chromium-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place; on failure the path stays empty, which
        // Chromium_Visit reports as "no scratch folder".
        path = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

}  // namespace

std::string Chromium_Program() {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::string program = folder + "/chromium";
        if (!folder.empty() && ::access(program.c_str(), X_OK) == 0) {
            return program;
        }
    }
    return {};
}

std::optional<ChromiumVisit> Chromium_Visit(const std::string& url, int width,
                                            std::string& whyNot) {
    const std::string program = Chromium_Program();
    // Declared before the spawn, so it outlives the child and is removed on every return, failures
    // included.
    const ScratchFolder folder;
    if (program.empty() || folder.path.empty()) {
        whyNot = program.empty() ? "chromium is not installed" : "no scratch folder";
        return std::nullopt;
    }
    const std::string log = (folder.path / "chromium.log").string();
    const std::string netLog = (folder.path / "net-log.json").string();
    std::vector<std::string> arguments = {
        program,
        "--headless",
        "--no-sandbox",
        "--disable-gpu",
        "--disable-quic",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
        "--user-data-dir=" + (folder.path / "profile").string(),
        "--enable-logging=stderr",
        "--v=0",
        "--log-net-log=" + netLog,
        "--virtual-time-budget=5000",
        "--window-size=" + std::to_string(width) + ",900",
        "--screenshot=" + (folder.path / "page.png").string(),
        url};
    // argv points into the strings of arguments, so arguments must stay alive and unchanged until
    // posix_spawn returns.
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // --enable-logging=stderr sends Chromium's log to stderr, and this file becomes
    // ChromiumVisit::log.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        whyNot = "cannot start " + program;
        return std::nullopt;
    }
    if (!endedWithin(pid, kVisitTime)) {
        whyNot = "chromium did not finish within a minute";
        return std::nullopt;
    }
    // Both files are read only after the process has ended, so what they hold is complete; a
    // missing file reads as an empty string.
    return ChromiumVisit{fileText(log), fileText(netLog)};
}

}  // namespace matgo::test
