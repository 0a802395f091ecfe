/*
 * Runs a private nginx in front of the service and talks raw HTTP to it. NginxFront rewrites the
 * repository's site so that it listens on a free loopback port and forwards to the given service
 * ports. It wraps the site in its own nginx.conf inside a fresh temporary folder and spawns nginx
 * in the foreground. ready() polls it through Exchange until it answers, and the destructor stops
 * it and deletes the folder.
 */
#include "support/nginx_front.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace matgo::test {

namespace fs = std::filesystem;

int FreeLoopbackPort() {
    // Binding to port 0 lets the kernel choose a free port, which getsockname reads back before
    // the socket is closed.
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

std::string Exchange(const std::string& source, int port, const std::string& request) {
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
    // With this timeout, recv fails after five silent seconds, and that ends the read loop below
    // just as a closed connection would.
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

std::string FormPost(const std::string& path, const std::string& form,
                     const std::string& extraHeaders) {
    // Connection: close makes the server end the connection after its reply, which is what ends
    // Exchange's read. extraHeaders is inserted as is, so each header in it must end in \r\n.
    return "POST " + path + " HTTP/1.1\r\nHost: matgo.example\r\nConnection: close\r\n" +
           extraHeaders + "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(form.size()) + "\r\n\r\n" + form;
}

int StatusOf(const std::string& reply) {
    // "HTTP/1.1 204 No Content" gives 204; an empty reply, "(no connection)" or any other start
    // gives 0.
    return reply.starts_with("HTTP/1.1 ") ? std::stoi(reply.substr(9, 3)) : 0;
}

NginxFront::NginxFront(const std::vector<int>& servicePorts)
    : folder_(makeFolder()), port_(FreeLoopbackPort()) {
    std::ifstream in(MATGO_NGINX_SITE);
    std::stringstream site;
    site << in.rdbuf();
    std::string text = std::regex_replace(site.str(), std::regex("listen 80;"),
                                          "listen 127.0.0.1:" + std::to_string(port_) + ";");
    std::string servers;
    for (const int port : servicePorts) {
        servers += "server 127.0.0.1:" + std::to_string(port) + "$1;\n    ";
    }
    text =
        std::regex_replace(text, std::regex("server 127\\.0\\.0\\.1:8631([^;]*);\\n    "), servers);
    std::ofstream(folder_ / "site.conf") << text;
    // daemon off keeps nginx in the foreground, so pid_ is the master process that the destructor
    // signals and waits for.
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
    // If nginx cannot start, pid_ stays 0, so ready() skips its polls and reports the error log.
    if (posix_spawn(&pid_, kNginx, nullptr, nullptr, argv, environ) != 0) {
        pid_ = 0;
    }
}

NginxFront::~NginxFront() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

bool NginxFront::ready(std::string& why) const {
    // Up to 100 tries 50 ms apart; any HTTP/1.1 status counts as an answer, error statuses
    // included.
    for (int i = 0; i < 100 && pid_ > 0; ++i) {
        if (StatusOf(Exchange("127.0.0.1", port_,
                              "GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")) != 0) {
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

fs::path NginxFront::makeFolder() {
    std::string pattern = (fs::temp_directory_path() / "matgo-nginx-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    // The workers run as another user when the test runs as root.
    chmod(folder.c_str(), 0755);
    return folder;
}

std::string NginxFront::tempPaths() const {
    std::string lines;
    for (const char* kind : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"}) {
        lines += std::string("    ") + kind + "_temp_path " + (folder_ / kind).string() + ";\n";
    }
    return lines;
}

}  // namespace matgo::test
