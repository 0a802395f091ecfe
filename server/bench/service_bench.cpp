// matgo-server-bench [--db DB] [--clients N] [--users N] [--seconds S] [--threads N]
//                    [--versus-nginx [--rounds R]]
//
// --threads sets the service's request threads (and store connections); by default the
// service's own default.
// Adds the users to the given store (a temporary SQLite file by default), starts matgo-server on
// it as a process of its own on a loopback port, and runs two phases with N concurrent clients,
// each for S seconds: logins, then result reports from signed-in users. Each client is one game:
// one request at a time, a new connection per request, as the game makes them. Prints requests
// per second and latency percentiles of each phase, and the service's processor time per report
// over the result phase (its own process's, none of the clients').
//
// With --versus-nginx the users sign in once instead of the login phase, and the same clients
// first fetch a small static file from nginx (started for the run) for S seconds: the result
// reports' rate is then given as a share of nginx's on the same machine. With --rounds R the two
// phases take turns R times, S/R seconds each, and the figures are those of all turns together:
// on a machine whose other load comes and goes, both rates then see the same load. Beside the
// rates it prints each server's processor time per request over its own turns: nginx's (master
// and workers) per static request, the service's per report.
#include <httplib.h>
#include <sodium.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "accounts/accounts.h"
#include "accounts/password_hash.h"
#include "bench_figures.h"
#include "online/wire_codec.h"
#include "process_time.h"
#include "scratch_folder.h"
#include "service_process.h"
#include "static_server.h"
#include "store/database.h"

namespace {

using namespace matgo;
using Clock = std::chrono::steady_clock;

constexpr const char* kPassword = "bench-password";
constexpr int kShiftKey = 3;

struct BenchOptions {
    std::string db;
    int clients = 32;
    int users = 32;
    double seconds = 5;
    int threads = 0;  // the service's request threads; 0: the service's default
    bool versusNginx = false;
    int rounds = 1;
};

std::string userName(int index) {
    return "bench" + std::to_string(index);
}

std::string body(const std::string& payload) {
    return "sdata=" + Net_Encode(payload, kShiftKey).value();
}

void addUsers(const std::string& spec, int users) {
    const auto db = Database_Open(spec, 1);
    PasswordHasher hasher;
    NewAccount account;
    account.passwordHash = hasher.hash(kPassword);
    account.contest = true;
    db->transact(TxMode::Write, [&](SqlTransaction& tx) {
        for (int u = 0; u < users; ++u) {
            account.name = userName(u);
            Accounts_Create(tx, account, 0);
        }
    });
}

// Runs `clients` threads, each calling request(client, n) until the time is up; a request
// returns whether its answer was the expected one.
template <typename Request>
bench::PhaseFigures runPhase(const std::string& name, const BenchOptions& options,
                             Request request) {
    const auto end = Clock::now() + std::chrono::duration<double>(options.seconds);
    std::vector<bench::PhaseFigures> perClient(options.clients);
    std::vector<std::thread> threads;
    const auto started = Clock::now();
    for (int c = 0; c < options.clients; ++c) {
        threads.emplace_back([&, c] {
            for (int n = 0; Clock::now() < end; ++n) {
                const auto t0 = Clock::now();
                const bool answered = request(c, n);
                const std::chrono::duration<double, std::milli> took = Clock::now() - t0;
                if (answered) {
                    perClient[c].latenciesMs.push_back(took.count());
                } else {
                    ++perClient[c].failures;
                }
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    bench::PhaseFigures all{
        name, std::chrono::duration<double>(Clock::now() - started).count(), {}, 0};
    for (const bench::PhaseFigures& f : perClient) {
        all.latenciesMs.insert(all.latenciesMs.end(), f.latenciesMs.begin(), f.latenciesMs.end());
        all.failures += f.failures;
    }
    return all;
}

std::string cookieOf(const httplib::Result& result) {
    const std::string setCookie = result ? result->get_header_value("Set-Cookie") : "";
    return setCookie.substr(0, setCookie.find(';'));
}

// One request on a new connection, as the game makes it.
httplib::Result post(int port, const std::string& path, const std::string& payload,
                     const std::string& cookie) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(60);
    httplib::Headers headers;
    if (!cookie.empty()) {
        headers.emplace("Cookie", cookie);
    }
    return client.Post(path, headers, body(payload), "application/x-www-form-urlencoded");
}

httplib::Result get(int port, const std::string& path) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(60);
    return client.Get(path);
}

std::string loginPayload(int user) {
    return userName(user) + "|" + kPassword + "|001|";
}

// The login phase: every client signs in again and again; the first sessions are kept.
bench::PhaseFigures loginPhase(const BenchOptions& options, int port,
                               std::vector<std::string>& cookies) {
    return runPhase("login", options, [&](int c, int) {
        const auto result = post(port, "/home/sub/chk4.asp", loginPayload(c % options.users), "");
        if (c < options.users) {
            cookies[c] = cookieOf(result);
        }
        return result && result->status == 200 && !cookieOf(result).empty();
    });
}

// Each user signs in once.
void signInOnce(const BenchOptions& options, int port, std::vector<std::string>& cookies) {
    for (int u = 0; u < options.users; ++u) {
        cookies[u] = cookieOf(post(port, "/home/sub/chk4.asp", loginPayload(u), ""));
        if (cookies[u].empty()) {
            throw std::runtime_error("the sign-in of " + userName(u) + " failed");
        }
    }
}

bench::PhaseFigures resultPhase(const BenchOptions& options, int port,
                                const std::vector<std::string>& cookies) {
    return runPhase("result", options, [&](int c, int n) {
        const int user = c % options.users;
        const std::string report = n % 2 == 0 ? "W|700|0|" : "L|-700|0|";
        const auto result =
            post(port, "/home/sub/svp2.asp", "001|" + userName(user) + "|" + report, cookies[user]);
        return result && result->status == 200 &&
               Net_Decode(result->body, kShiftKey).value_or("").starts_with("SOK|");
    });
}

// About the size of a result report's reply.
constexpr const char* kStaticContent = "SOK|100700|667|1|0|0|1|";

bench::PhaseFigures nginxPhase(const BenchOptions& options, const bench::StaticServer& nginx) {
    return runPhase("nginx", options, [&](int, int) {
        const auto result = get(nginx.port(), bench::StaticServer::path());
        return result && result->status == 200 && result->body == kStaticContent;
    });
}

void addTurn(bench::PhaseFigures& all, const bench::PhaseFigures& turn) {
    all.name = turn.name;
    all.seconds += turn.seconds;
    all.latenciesMs.insert(all.latenciesMs.end(), turn.latenciesMs.begin(), turn.latenciesMs.end());
    all.failures += turn.failures;
}

double perSecond(const bench::PhaseFigures& figures) {
    return figures.seconds > 0 ? static_cast<double>(figures.latenciesMs.size()) / figures.seconds
                               : 0;
}

// Microseconds of the server's processor time per answered request.
double microsecondsEach(double processorSeconds, const bench::PhaseFigures& figures) {
    return figures.latenciesMs.empty()
               ? 0
               : 1e6 * processorSeconds / static_cast<double>(figures.latenciesMs.size());
}

// Runs the phase and adds the processor time the process used meanwhile.
template <typename Phase>
bench::PhaseFigures timed(pid_t server, double& processorSeconds, Phase phase) {
    const double before = bench::ProcessTime_Seconds(server);
    bench::PhaseFigures figures = phase();
    processorSeconds += bench::ProcessTime_Seconds(server) - before;
    return figures;
}

void versusNginx(const BenchOptions& options, const bench::ServiceProcess& service,
                 const std::vector<std::string>& cookies) {
    const bench::StaticServer nginx(kStaticContent);
    BenchOptions turn = options;
    turn.seconds = options.seconds / options.rounds;
    bench::PhaseFigures nginxFigures;
    bench::PhaseFigures results;
    double nginxSeconds = 0;
    double serviceSeconds = 0;
    for (int round = 0; round < options.rounds; ++round) {
        addTurn(nginxFigures,
                timed(nginx.pid(), nginxSeconds, [&] { return nginxPhase(turn, nginx); }));
        addTurn(results, timed(service.pid(), serviceSeconds,
                               [&] { return resultPhase(turn, service.port(), cookies); }));
    }
    std::cout << bench::Figures_Line(nginxFigures) << std::endl;
    std::cout << bench::Figures_Line(results) << std::endl;
    std::printf("result / nginx: %.1f %%\n", 100 * perSecond(results) / perSecond(nginxFigures));
    const double nginxEach = microsecondsEach(nginxSeconds, nginxFigures);
    const double serviceEach = microsecondsEach(serviceSeconds, results);
    std::printf(
        "processor time per request: nginx %.1f us, service %.1f us per report (%.2f x nginx's)\n",
        nginxEach, serviceEach, nginxEach > 0 ? serviceEach / nginxEach : 0);
}

int runBench(const BenchOptions& options, const std::filesystem::path& folder) {
    addUsers(options.db, options.users);
    const bench::ServiceProcess service(options.db, options.threads, folder / "service.log");
    std::cout << "store: " << (options.db.starts_with("sqlite:") ? "SQLite" : "PostgreSQL") << ", "
              << options.clients << " clients, " << options.users << " users, "
              << (options.threads > 0 ? std::to_string(options.threads) : std::string("default"))
              << " service threads, " << std::thread::hardware_concurrency() << " processors\n";
    std::vector<std::string> cookies(options.users);
    if (options.versusNginx) {
        signInOnce(options, service.port(), cookies);
        versusNginx(options, service, cookies);
        return 0;
    }
    std::cout << bench::Figures_Line(loginPhase(options, service.port(), cookies)) << std::endl;
    double serviceSeconds = 0;
    const bench::PhaseFigures results = timed(service.pid(), serviceSeconds, [&] {
        return resultPhase(options, service.port(), cookies);
    });
    std::cout << bench::Figures_Line(results) << std::endl;
    std::printf("processor time per report: service %.1f us\n",
                microsecondsEach(serviceSeconds, results));
    return 0;
}

std::optional<BenchOptions> readOptions(int argc, char** argv) {
    BenchOptions options;
    bool valid = true;
    try {
        for (int i = 1; i < argc && valid; ++i) {
            const std::string option = argv[i];
            if (option == "--versus-nginx") {
                options.versusNginx = true;
                continue;
            }
            if (i + 1 == argc) {
                valid = false;
                break;
            }
            const std::string value = argv[++i];
            if (option == "--db") {
                options.db = value;
            } else if (option == "--clients") {
                options.clients = std::stoi(value);
            } else if (option == "--users") {
                options.users = std::stoi(value);
            } else if (option == "--seconds") {
                options.seconds = std::stod(value);
            } else if (option == "--threads") {
                options.threads = std::stoi(value);
            } else if (option == "--rounds") {
                options.rounds = std::stoi(value);
            } else {
                valid = false;
            }
        }
    } catch (const std::exception&) {
        valid = false;
    }
    if (!valid || options.clients < 1 || options.users < 1 || options.seconds <= 0 ||
        options.threads < 0 || options.rounds < 1) {
        std::cerr << "usage: matgo-server-bench [--db DB] [--clients N] [--users N] "
                     "[--seconds S] [--threads N] [--versus-nginx [--rounds R]]\n";
        return std::nullopt;
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    if (sodium_init() < 0) {
        return 1;
    }
    auto options = readOptions(argc, argv);
    if (!options) {
        return 2;
    }
    const bench::ScratchFolder folder("matgo-bench");
    if (options->db.empty()) {
        options->db = "sqlite:" + (folder.path() / "bench.db").string();
    }
    try {
        return runBench(*options, folder.path());
    } catch (const std::exception& e) {
        std::cerr << "matgo-server-bench: " << e.what() << "\n";
        return 1;
    }
}
