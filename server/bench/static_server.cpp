/*
 * Runs nginx as a reference web server serving one file from a private temporary folder. The
 * constructor makes the folder and picks a free loopback port, in that order. The port must be
 * known before writeConfiguration() embeds it in nginx.conf, and the configuration must exist
 * before launch() spawns nginx. waitUntilAnswering() then polls with HTTP GETs until the file
 * comes back with status 200. Any failure after the folder exists goes through stop(), which kills
 * and reaps nginx if it is running and deletes the whole folder.
 */
#include "static_server.h"

#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace matgo::bench {

namespace {

namespace fs = std::filesystem;

// A loopback port no one listens on now. nginx cannot tell which port it took, so the bench
// picks one; another program taking it in between makes nginx fail to start, which is reported.
int freeLoopbackPort() {
    // Binding to port 0 (sin_port stays zero from the value-initialisation) lets the kernel pick a
    // free port, and getsockname reads back which one it chose.
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The && chain stops at the first failure, so bind and getsockname run only on a valid socket.
    const bool bound = probe >= 0 &&
                       ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    // The probe socket is closed whatever the outcome, which frees the port for nginx to bind.
    if (probe >= 0) {
        ::close(probe);
    }
    if (!bound) {
        throw std::runtime_error("no free loopback port for nginx");
    }
    // sin_port is in network byte order, hence ntohs.
    return ntohs(address.sin_port);
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

StaticServer::StaticServer(const std::string& content) {
    if (!fs::exists(kNginxProgram)) {
        throw std::runtime_error(std::string(kNginxProgram) + " is not installed (nginx-light)");
    }
    // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array and not a
    // string literal.
    char pattern[] = "/tmp/matgo-nginx-XXXXXX";
    if (!mkdtemp(pattern)) {
        throw std::runtime_error("no temporary folder for nginx");
    }
    folder_ = pattern;
    // The destructor does not run when a constructor throws, so the catch calls stop() to remove
    // the folder and any started nginx before rethrowing.
    try {
        port_ = freeLoopbackPort();
        writeConfiguration(content);
        launch();
        waitUntilAnswering();
    } catch (...) {
        stop();
        throw;
    }
}

StaticServer::~StaticServer() {
    stop();
}

void StaticServer::stop() noexcept {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    // The error_code overload keeps remove_all from throwing inside this noexcept function.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

void StaticServer::writeConfiguration(const std::string& content) {
    const fs::path folder(folder_);
    fs::create_directories(folder / "html");
    // The file is named after the last part of path(), "hand.txt", and placed under the html root,
    // so nginx serves it at /hand.txt.
    std::ofstream(folder / "html" / fs::path(path()).filename()) << content;
    // A master started by root hands the requests to workers of an unprivileged user: they must
    // be able to read the file.
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    // hardware_concurrency may return 0, hence the floor of 1 worker. "daemon off" keeps the
    // spawned process as the master, so pid_ is the process to signal and wait for. Every
    // temporary path points into the folder, so nginx writes nothing outside it.
    std::ofstream(folder / "nginx.conf")
        << "worker_processes " << std::max(1u, std::thread::hardware_concurrency()) << ";\n"
        << "daemon off;\n"
        << "pid " << folder_ << "/nginx.pid;\n"
        << "error_log " << folder_ << "/error.log;\n"
        << "events { worker_connections 4096; }\n"
        << "http {\n"
        << "    access_log off;\n"
        << "    client_body_temp_path " << folder_ << "/body;\n"
        << "    proxy_temp_path " << folder_ << "/proxy;\n"
        << "    fastcgi_temp_path " << folder_ << "/fastcgi;\n"
        << "    uwsgi_temp_path " << folder_ << "/uwsgi;\n"
        << "    scgi_temp_path " << folder_ << "/scgi;\n"
        << "    server {\n"
        << "        listen 127.0.0.1:" << port_ << " backlog=1024;\n"
        << "        root " << folder_ << "/html;\n"
        << "    }\n"
        << "}\n";
}

void StaticServer::launch() {
    // -p sets the prefix to the folder, and -e sends error output from before the configuration is
    // read to the same error.log.
    const std::string prefix = folder_ + "/";
    const std::string configuration = folder_ + "/nginx.conf";
    const std::string errorLog = folder_ + "/error.log";
    std::vector<std::string> arguments = {kNginxProgram, "-p", prefix,  "-c",
                                          configuration, "-e", errorLog};
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    // No file actions are passed, so nginx inherits the bench's standard streams.
    if (posix_spawn(&pid_, kNginxProgram, nullptr, nullptr, argv.data(), environ) != 0) {
        pid_ = -1;
        throw std::runtime_error("cannot start " + std::string(kNginxProgram));
    }
}

void StaticServer::waitUntilAnswering() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        // A child that has already exited is reaped here, and its error log is reported instead of
        // waiting out the 10 seconds.
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            throw std::runtime_error("nginx stopped: " + readAll(fs::path(folder_) / "error.log"));
        }
        // A fresh client is made for each attempt, and only a 200 reply counts. That shows a
        // worker actually served the file, not merely that the port accepted a connection.
        httplib::Client client("127.0.0.1", port_);
        if (const auto reply = client.Get(path()); reply && reply->status == 200) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The deadline has passed. The constructor's catch then stops nginx and removes the folder.
    throw std::runtime_error("nginx does not answer: " + readAll(fs::path(folder_) / "error.log"));
}

}  // namespace matgo::bench
