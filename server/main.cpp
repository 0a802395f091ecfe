// matgo-server: the game service and its administration commands.
#include <sodium.h>
#include <sys/resource.h>

#include <charconv>
#include <csignal>
#include <ctime>
#include <iostream>
#include <mutex>
#include <thread>

#include "admin/admin_commands.h"
#include "admin/backup_command.h"
#include "admin/command_line.h"
#include "admin/migrate_command.h"
#include "game_service.h"
#include "http/client_address.h"
#include "listen_address.h"
#include "metrics/metrics_endpoint.h"
#include "metrics/service_metrics.h"

namespace {

using namespace matgo;

// Connection count passed to Database_Open for administration commands; serve passes
// settings->threads instead.
constexpr int kAdminConnections = 1;

// The service's log on standard error, one whole line at a time from any thread.
class LineLog {
  public:
    // The stamp is formatted before the lock is taken, so the lock covers only the output.
    // localtime_r fills a local struct, not a shared one, and std::endl flushes, so each line
    // appears whole.
    void write(const std::string& line) {
        const std::time_t now = std::time(nullptr);
        std::tm parts{};
        localtime_r(&now, &parts);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &parts);
        const std::lock_guard lock(writing_);
        std::cerr << stamp << " " << line << std::endl;
    }

  private:
    // Serialises the insertions into std::cerr, so lines written from different threads never
    // interleave.
    std::mutex writing_;
};

// A whole number from min to max, or nothing.
std::optional<int> numberOption(const std::string& text, int min, int max) {
    // from_chars skips no spaces and takes no '+', and the end check refuses trailing text. "12x"
    // stops at 'x' and gives nothing, as do an empty string, an overflow, and "300" against a max
    // of 256.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

// Each option falls back to the default already in ServiceSettings, or to a fixed text. The first
// bad one prints its message and yields nothing, which serve turns into exit code 2.
std::optional<ServiceSettings> serviceSettings(const CommandLine& line, LineLog& log) {
    ServiceSettings settings;
    const std::string key = line.option("--shift-key").value_or("3");
    const std::string threads = line.option("--threads").value_or(std::to_string(settings.threads));
    // Exactly one character from '0' to '9': "12" fails on size, "a" fails on range, and "7"
    // becomes shiftKey 7.
    if (key.size() != 1 || key[0] < '0' || key[0] > '9') {
        std::cerr << "--shift-key must be one digit\n";
        return std::nullopt;
    }
    settings.shiftKey = key[0] - '0';
    const std::optional<int> threadCount = numberOption(threads, 1, 256);
    if (!threadCount) {
        std::cerr << "--threads must be 1 to 256\n";
        return std::nullopt;
    }
    settings.threads = *threadCount;
    const std::optional<int> pace = numberOption(
        line.option("--min-seconds-per-hand").value_or(std::to_string(settings.minSecondsPerHand)),
        0, 3600);
    if (!pace) {
        std::cerr << "--min-seconds-per-hand must be 0 to 3600\n";
        return std::nullopt;
    }
    settings.minSecondsPerHand = *pace;
    settings.clientBuild = line.option("--client-build").value_or("107");
    settings.operatorContact = line.option("--operator-contact").value_or("");
    // Without a public URL the numbered pages redirect relatively, which works behind any
    // address the game was given.
    settings.publicUrl = line.option("--public-url").value_or("");
    // A trailing slash is added so that redirect paths appended later form a segment of their own:
    // a base ending in "/game" becomes "/game/", and redirect no=1 then goes to
    // "/game/member/join".
    if (!settings.publicUrl.empty() && !settings.publicUrl.ends_with('/')) {
        settings.publicUrl += '/';
    }
    if (const auto proxies = line.option("--trusted-proxy")) {
        const auto addresses = ClientAddress_ParseList(*proxies);
        if (!addresses) {
            std::cerr << "--trusted-proxy takes IP addresses separated by commas\n";
            return std::nullopt;
        }
        settings.trustedProxies = *addresses;
    }
    // The log is captured by reference, so the LineLog must outlive every use of settings.log.
    // serve declares it before the service, so it is destroyed after it.
    settings.log = [&log](const std::string& text) { log.write(text); };
    return settings;
}

// Stops the service on SIGINT or SIGTERM. The signals are blocked in every thread and taken by
// one waiting thread, so no handler runs in the middle of a request.
std::thread stopOnSignal(GameService& service, const sigset_t& signals, LineLog& log) {
    // The set is copied into the thread. sigwait takes whichever blocked signal arrives first, and
    // stop() then lets service.run() in serve return.
    return std::thread([&service, &log, signals] {
        int signal = 0;
        sigwait(&signals, &signal);
        log.write("stopping on signal " + std::to_string(signal));
        service.stop();
    });
}

// Every open connection holds a descriptor: the service may use as many as the system lets it,
// not the small default a login shell starts with.
void raiseOpenFilesLimit() {
    rlimit files{};
    // Only the soft limit is raised, up to the hard one. If getrlimit fails, or the two are
    // already equal, nothing changes; the result of setrlimit is not acted on.
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
}

// The metrics' address, when one is given; false when the one given cannot be used.
bool metricsAddress(const CommandLine& line, std::optional<ListenAddress>& at) {
    // An absent option leaves at empty and returns true, meaning no metrics. A present one that
    // does not parse, or is not a loopback address, returns false here, before MetricsEndpoint's
    // constructor would throw on it.
    const auto given = line.option("--metrics-listen");
    if (!given) {
        return true;
    }
    at = ListenAddress_Parse(*given);
    if (!at || !MetricsEndpoint_IsLoopback(at->host)) {
        std::cerr << "--metrics-listen takes a loopback HOST:PORT (127.0.0.1:9631, [::1]:9631): "
                     "the metrics are never served where players can reach them\n";
        return false;
    }
    return true;
}

int serve(const CommandLine& line) {
    // A missing --listen becomes "", which ListenAddress_Parse refuses, so both required options
    // share one usage message. Exit code 2 means bad usage and 1 a failure at run time.
    const auto at = ListenAddress_Parse(line.option("--listen").value_or(""));
    const auto spec = line.option("--db");
    if (!at || !spec) {
        std::cerr << "serve needs --listen HOST:PORT and --db DB\n" << kUsage;
        return 2;
    }
    LineLog log;
    auto settings = serviceSettings(line, log);
    std::optional<ListenAddress> metricsAt;
    if (!settings || !metricsAddress(line, metricsAt)) {
        return 2;
    }
    // Metrics exist only with --metrics-listen. settings->events then points at them, so the
    // service reports its events there; otherwise events keeps its default.
    std::shared_ptr<ServiceMetrics> metrics;
    if (metricsAt) {
        metrics = std::make_shared<ServiceMetrics>();
        settings->events = metrics;
    }
    // The mask must be set before the service, the metrics endpoint or the stopper start any
    // thread, because new threads inherit it. Otherwise a SIGINT could land in any thread with the
    // default action and end the process at once.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    raiseOpenFilesLimit();
    GameService service(Database_Open(*spec, settings->threads), *settings);
    // bind returns the port actually bound, the free one chosen when 0 was asked for, or a
    // negative number on failure.
    const int port = service.bind(at->host, at->port);
    if (port < 0) {
        std::cerr << "cannot listen on " << at->host << ":" << at->port << "\n";
        return 1;
    }
    std::optional<MetricsEndpoint> endpoint;
    if (metricsAt) {
        // The endpoint's constructor throws on a host it refuses or cannot bind, and main catches
        // that and exits with 1. Its port() gives the real port when 0 was asked for.
        endpoint.emplace(metricsAt->host, metricsAt->port, metrics->registry());
        log.write("metrics on " + metricsAt->host + ":" + std::to_string(endpoint->port()));
    }
    log.write("serving on " + at->host + ":" + std::to_string(port) +
              (settings->publicUrl.empty() ? "" : ", public URL " + settings->publicUrl));
    std::thread stopper = stopOnSignal(service, signals, log);
    const bool served = service.run();
    // When run() ends without a signal, the stopper is still in sigwait. SIGTERM is blocked, so
    // sending it goes to sigwait and wakes the thread, letting join return; the thread then calls
    // stop() once more on the stopped service.
    if (stopper.joinable()) {
        pthread_kill(stopper.native_handle(), SIGTERM);
        stopper.join();
    }
    return served ? 0 : 1;
}

// The database is opened with one connection. The context carries the standard streams and the
// current time in whole seconds, and Admin_Run picks the command from the line's words.
int administer(const CommandLine& line) {
    const auto spec = line.option("--db");
    if (!spec) {
        std::cerr << "--db DB is needed\n" << kUsage;
        return 2;
    }
    auto db = Database_Open(*spec, kAdminConnections);
    PasswordHasher hasher;
    AdminContext context{*db,       hasher,    std::cin,
                         std::cout, std::cerr, static_cast<std::int64_t>(std::time(nullptr))};
    return Admin_Run(context, line);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    // argv[0], the program's own name, is left out of the words.
    const auto line = CommandLine_Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!line) {
        std::cerr << error << "\n" << kUsage;
        return 2;
    }
    // With no command word the usage goes to stdout with exit 2; --help does the same with 0.
    if (line->has("--help") || line->words.empty()) {
        std::cout << kUsage;
        return line->has("--help") ? 0 : 2;
    }
    // sodium_init runs once before any command. It returns a negative value only on failure, and 1
    // when already initialised.
    if (sodium_init() < 0) {
        std::cerr << "libsodium cannot be initialised\n";
        return 1;
    }
    try {
        // words[0] exists, since empty words returned above. serve, migrate and backup are handled
        // here, every other first word goes to administer, and any std::exception from a command
        // ends in exit code 1.
        const std::string& command = line->words[0];
        if (command == "serve") {
            return serve(*line);
        }
        if (command == "migrate") {
            return Admin_Migrate(*line, std::cout, std::cerr);
        }
        if (command == "backup") {
            return Admin_Backup(*line, std::cout, std::cerr);
        }
        return administer(*line);
    } catch (const std::exception& e) {
        std::cerr << "matgo-server: " << e.what() << "\n";
        return 1;
    }
}
