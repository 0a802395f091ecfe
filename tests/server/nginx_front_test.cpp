// The repository's nginx site in front of the real service: the game and the site work through
// it, the service tells players apart by the address the proxy gives, and the proxy turns away
// floods and oversized requests before they reach the service.
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>
#include <thread>

#include "support/game_client.h"
#include "support/running_service.h"

namespace matgo::test {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kNginx = "/usr/sbin/nginx";

int freePort() {
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
    close(sock);
    return ntohs(address.sin_port);
}

// Sends one whole request from the given loopback source address and returns the reply, read
// until the peer closes or stays silent for five seconds.
std::string exchange(const std::string& source, int port, const std::string& request) {
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, source.c_str(), &from.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(sock, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        connect(sock, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        close(sock);
        return "(no connection)";
    }
    const timeval wait{5, 0};
    setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    for (std::size_t sent = 0; sent < request.size();) {
        const ssize_t n = send(sock, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            break;
        }
        sent += static_cast<std::size_t>(n);
    }
    std::string reply;
    char buffer[4096];
    for (ssize_t got; (got = recv(sock, buffer, sizeof buffer, 0)) > 0;) {
        reply.append(buffer, static_cast<std::size_t>(got));
    }
    close(sock);
    return reply;
}

std::string formPost(const std::string& path, const std::string& form,
                     const std::string& extraHeaders = "") {
    return "POST " + path + " HTTP/1.1\r\nHost: matgo.example\r\nConnection: close\r\n" +
           extraHeaders + "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(form.size()) + "\r\n\r\n" + form;
}

int statusOf(const std::string& reply) {
    return reply.starts_with("HTTP/1.1 ") ? std::stoi(reply.substr(9, 3)) : 0;
}

// nginx run from a scratch folder with the repository's site, pointed at the service's port.
class NginxFront {
  public:
    explicit NginxFront(int servicePort) : folder_(makeFolder()), port_(freePort()) {
        std::ifstream in(MATGO_NGINX_SITE);
        std::stringstream site;
        site << in.rdbuf();
        std::string text = std::regex_replace(site.str(), std::regex("listen 80;"),
                                              "listen 127.0.0.1:" + std::to_string(port_) + ";");
        text = std::regex_replace(text, std::regex("127\\.0\\.0\\.1:8631"),
                                  "127.0.0.1:" + std::to_string(servicePort));
        std::ofstream(folder_ / "site.conf") << text;
        std::ofstream(folder_ / "nginx.conf")
            << "daemon off;\nworker_processes 1;\npid " << (folder_ / "nginx.pid").string()
            << ";\nerror_log " << (folder_ / "error.log").string()
            << " warn;\nevents { worker_connections 256; }\nhttp {\n    access_log off;\n"
            << tempPaths() << "    include " << (folder_ / "site.conf").string() << ";\n}\n";
        const std::string prefix = folder_.string() + "/";
        const std::string config = (folder_ / "nginx.conf").string();
        char* const argv[] = {const_cast<char*>(kNginx),         const_cast<char*>("-p"),
                              const_cast<char*>(prefix.c_str()), const_cast<char*>("-c"),
                              const_cast<char*>(config.c_str()), nullptr};
        if (posix_spawn(&pid_, kNginx, nullptr, nullptr, argv, environ) != 0) {
            pid_ = 0;
        }
    }
    ~NginxFront() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // Whether nginx answers within a few seconds; the reason in `why` when not.
    bool ready(std::string& why) const {
        for (int i = 0; i < 100 && pid_ > 0; ++i) {
            if (statusOf(exchange("127.0.0.1", port_,
                                  "GET / HTTP/1.1\r\nHost: x\r\n"
                                  "Connection: close\r\n\r\n")) != 0) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        std::ifstream log(folder_ / "error.log");
        std::stringstream text;
        text << log.rdbuf();
        why = "nginx did not answer: " + text.str();
        return false;
    }

    int port() const { return port_; }

  private:
    static fs::path makeFolder() {
        std::string pattern = (fs::temp_directory_path() / "matgo-nginx-XXXXXX").string();
        const fs::path folder = mkdtemp(pattern.data());
        // The workers run as another user when the test runs as root.
        chmod(folder.c_str(), 0755);
        return folder;
    }
    std::string tempPaths() const {
        std::string lines;
        for (const char* kind : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"}) {
            lines += std::string("    ") + kind + "_temp_path " + (folder_ / kind).string() + ";\n";
        }
        return lines;
    }

    fs::path folder_;
    int port_;
    pid_t pid_ = 0;
};

class NginxFrontTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (access(kNginx, X_OK) != 0) {
            GTEST_SKIP() << "nginx is not installed (scripts/install-deps.sh installs it)";
        }
        ServiceSettings settings;
        settings.threads = 4;
        settings.minSecondsPerHand = 0;
        settings.trustedProxies = {"127.0.0.1"};
        settings.log = [log = log_](const std::string& line) {
            const std::lock_guard lock(log->mutex);
            log->lines.push_back(line);
        };
        std::string whyNot;
        service_ = RunningService::start(Backend::Sqlite, whyNot, settings);
        ASSERT_TRUE(service_) << whyNot;
        front_ = std::make_unique<NginxFront>(service_->port());
        ASSERT_TRUE(front_->ready(whyNot)) << whyNot;
    }

    std::vector<std::string> logLines() {
        const std::lock_guard lock(log_->mutex);
        return log_->lines;
    }

    struct Log {
        std::mutex mutex;
        std::vector<std::string> lines;
    };
    std::shared_ptr<Log> log_ = std::make_shared<Log>();
    std::unique_ptr<RunningService> service_;
    std::unique_ptr<NginxFront> front_;
};

TEST_F(NginxFrontTest, TheGameAndTheSiteWorkThroughTheProxy) {
    service_->addUser("player", "password");
    GameClient game(front_->port(), service_->settings().shiftKey);
    EXPECT_THAT(game.login("player", "password"), HasSubstr("|player|"));
    EXPECT_FALSE(game.cookie().empty());
    EXPECT_THAT(game.report("player", "W", "700"), HasSubstr("SOK|100700|"));
    EXPECT_EQ(service_->balanceOf("player"), "100700");

    const std::string home = exchange("127.0.0.2", front_->port(),
                                      "GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(statusOf(home), 200);
    EXPECT_THAT(home, HasSubstr("X-Frame-Options: DENY"));
}

TEST_F(NginxFrontTest, TheServiceCountsEachPlayerByTheAddressTheProxySaw) {
    service_->addUser("player", "password");
    const std::string wrong = "name=player&password=wrong";
    // What a client writes in X-Forwarded-For itself is not believed.
    exchange("127.0.0.2", front_->port(),
             formPost("/member/topup", wrong, "X-Forwarded-For: 198.51.100.7\r\n"));
    exchange("127.0.0.3", front_->port(), formPost("/member/topup", wrong));

    const std::vector<std::string> lines = logLines();
    EXPECT_THAT(lines, Contains(HasSubstr(R"("player" from "127.0.0.2")")));
    EXPECT_THAT(lines, Contains(HasSubstr(R"("player" from "127.0.0.3")")));
    EXPECT_THAT(lines, Not(Contains(HasSubstr("198.51.100.7"))));
}

TEST_F(NginxFrontTest, TheProxyTurnsAwayFloodsAndOversizedRequests) {
    int turnedAway = 0;
    for (int i = 0; i < 14; ++i) {
        const std::string form =
            "name=flood" + std::to_string(i) + "&password=password1" + "&password2=password1&sex=M";
        turnedAway +=
            statusOf(exchange("127.0.0.4", front_->port(), formPost("/member/join", form))) == 429;
    }
    EXPECT_GE(turnedAway, 1);
    // Another address is not held back by the first one's flood.
    EXPECT_EQ(statusOf(exchange("127.0.0.5", front_->port(),
                                formPost("/member/join",
                                         "name=newcomer&password=password1"
                                         "&password2=password1&sex=F"))),
              200);

    const std::string huge =
        "POST /capture HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
        "Content-Type: multipart/form-data; boundary=b\r\n"
        "Content-Length: 8388608\r\n\r\n";
    EXPECT_EQ(statusOf(exchange("127.0.0.6", front_->port(), huge)), 413);
    std::string headers = "GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n";
    for (int i = 0; i < 2000; ++i) {
        headers += "X-Padding-" + std::to_string(i) + ": " + std::string(100, 'p') + "\r\n";
    }
    EXPECT_EQ(statusOf(exchange("127.0.0.6", front_->port(), headers + "\r\n")), 400);
}

}  // namespace
}  // namespace matgo::test
