// Chromium driven through the DevTools protocol over a pipe (--remote-debugging-pipe): commands
// go in on the child's descriptor 3, answers and events come out on 4, each a JSON text ended by
// a NUL byte.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <vector>

#include "support/headless_chromium.h"

namespace matgo::test {

namespace {

using Clock = std::chrono::steady_clock;

// One deadline covers the whole session and is set when DevTools is built; each read waits only
// for what is left of it.
constexpr auto kSessionTime = std::chrono::seconds(60);

// Quotes text for JSON by putting a backslash before each quote and backslash, e.g. a"b becomes
// "a\"b".
std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

// Returns group 1 of the first match, or an empty string when nothing matches.
std::string firstGroup(const std::string& text, const std::regex& pattern) {
    std::smatch found;
    return std::regex_search(text, found, pattern) ? found[1].str() : std::string();
}

// One Chromium and its pipe; the process is killed and reaped with it.
class DevTools {
  public:
    explicit DevTools(const std::filesystem::path& profile) : until_(Clock::now() + kSessionTime) {
        int in[2];
        int out[2];
        // On failure the object stays unstarted: pid_ remains -1, so started() is false.
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
            return;
        }
        // Above the descriptors the child is given, so that placing one does not close another.
        const int childIn = ::fcntl(in[0], F_DUPFD_CLOEXEC, 10);
        const int childOut = ::fcntl(out[1], F_DUPFD_CLOEXEC, 10);
        ::close(in[0]);
        ::close(out[1]);
        // The parent keeps the write end of the command pipe and the read end of the answer pipe.
        toChrome_ = in[1];
        fromChrome_ = out[0];
        std::vector<std::string> arguments = {
            Chromium_Program(),
            "--headless",
            "--no-sandbox",
            "--disable-gpu",
            "--disable-quic",
            "--no-first-run",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
            "--remote-debugging-pipe",
            "--user-data-dir=" + profile.string(),
            "about:blank"};
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // dup2 onto 3 and 4 gives the child these numbers without the close-on-exec flag, so of
        // the pipe descriptors only these survive into Chromium.
        posix_spawn_file_actions_adddup2(&actions, childIn, 3);
        posix_spawn_file_actions_adddup2(&actions, childOut, 4);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        // A failed spawn leaves pid_ at -1, so the destructor kills nothing.
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(childIn);
        ::close(childOut);
    }

    // Closes the pipes, then kills with SIGKILL and reaps with waitpid, so the child neither
    // outlives the object nor stays a zombie.
    ~DevTools() {
        ::close(toChrome_);
        ::close(fromChrome_);
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    bool started() const { return pid_ > 0; }

    // Sends a command (to the page's session once attached); its answer, "" when none came.
    std::string call(const std::string& method, const std::string& params) {
        // Ids count up from 1, and the answer is found by its id prefix; the trailing comma keeps
        // id 1 from matching id 12.
        const int id = ++lastId_;
        std::string message = "{\"id\":" + std::to_string(id) + ",";
        if (!session_.empty()) {
            message += "\"sessionId\":" + jsonString(session_) + ",";
        }
        message += "\"method\":\"" + method + "\",\"params\":" + params + "}";
        // A NUL byte ends each message on the pipe.
        message.push_back('\0');
        if (::write(toChrome_, message.data(), message.size()) !=
            static_cast<ssize_t>(message.size())) {
            return {};
        }
        return awaitMessage("{\"id\":" + std::to_string(id) + ",");
    }

    void attach(const std::string& session) { session_ = session; }

    // The first message that begins with or holds `mark`; "" when none came in time.
    std::string awaitMessage(const std::string& mark) {
        for (;;) {
            // Takes complete NUL-ended messages off the buffer and drops those without the mark
            // for good; a partial message stays buffered until the rest of it arrives.
            for (std::size_t end; (end = pending_.find('\0')) != std::string::npos;) {
                std::string message = pending_.substr(0, end);
                pending_.erase(0, end + 1);
                if (message.find(mark) != std::string::npos) {
                    return message;
                }
            }
            if (!readMore()) {
                return {};
            }
        }
    }

  private:
    bool readMore() {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until_ - Clock::now());
        pollfd ready = {fromChrome_, POLLIN, 0};
        // No time left, a poll that times out or fails, or end of file from an exited Chromium all
        // end the wait with false.
        if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            return false;
        }
        char chunk[65536];
        const ssize_t got = ::read(fromChrome_, chunk, sizeof chunk);
        if (got <= 0) {
            return false;
        }
        pending_.append(chunk, static_cast<std::size_t>(got));
        return true;
    }

    Clock::time_point until_;
    pid_t pid_ = -1;
    int toChrome_ = -1;
    int fromChrome_ = -1;
    int lastId_ = 0;
    std::string session_;
    std::string pending_;
};

struct Profile {
    Profile() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "matgo-devtools-XXXXXX").string();
        // mkdtemp fills in the XXXXXX and creates the folder; if it fails, the path is empty.
        path = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~Profile() {
        std::error_code ignored;
        // Removal errors are ignored, so the destructor never throws.
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

}  // namespace

std::optional<std::string> Chromium_Evaluate(const std::string& url, int width,
                                             const std::string& expression, std::string& whyNot) {
    if (Chromium_Program().empty()) {
        whyNot = "chromium is not installed";
        return std::nullopt;
    }
    const Profile profile;
    DevTools chromium(profile.path);
    // Looks for the page Chromium opened on about:blank among the targets; any step that yields
    // nothing leaves the target or session empty.
    const std::string target =
        firstGroup(chromium.started() ? chromium.call("Target.getTargets", "{}") : "",
                   std::regex(R"re("targetId":"(\w+)","type":"page")re"));
    // flatten:true gives a sessionId that later commands carry in their own messages instead of
    // being wrapped.
    const std::string session =
        target.empty()
            ? std::string()
            : firstGroup(chromium.call("Target.attachToTarget",
                                       "{\"targetId\":\"" + target + "\",\"flatten\":true}"),
                         std::regex(R"re("sessionId":"(\w+)")re"));
    if (session.empty()) {
        whyNot = "no page to drive in chromium";
        return std::nullopt;
    }
    chromium.attach(session);
    chromium.call("Page.enable", "{}");
    // Sets a mobile viewport of the given width and 900 pixels high.
    chromium.call("Emulation.setDeviceMetricsOverride",
                  "{\"width\":" + std::to_string(width) +
                      ",\"height\":900,\"deviceScaleFactor\":1,\"mobile\":true}");
    chromium.call("Page.navigate", "{\"url\":" + jsonString(url) + "}");
    // Waits for the load event after the navigate answer, giving up once the session's minute is
    // used.
    if (chromium.awaitMessage("\"method\":\"Page.loadEventFired\"").empty()) {
        whyNot = "the page did not load within a minute";
        return std::nullopt;
    }
    // returnByValue and awaitPromise make the answer carry the final value, with any promise
    // resolved first.
    const std::string answer =
        chromium.call("Runtime.evaluate", "{\"expression\":" + jsonString(expression) +
                                              ",\"returnByValue\":true,\"awaitPromise\":true}");
    std::smatch value;
    // Only a string value is taken, and its JSON escapes are left as they are in the returned
    // text.
    if (!std::regex_search(answer, value, std::regex(R"re("value":"((?:[^"\\]|\\.)*)")re"))) {
        whyNot = "no value from the page: " + answer.substr(0, 300);
        return std::nullopt;
    }
    return value[1].str();
}

}  // namespace matgo::test
