/*
 * Starts the game service inside the test process, on a SQLite file or a scratch PostgreSQL
 * schema, with a clock the test controls. It serves on a loopback port from a thread of its own,
 * and start returns only once the service reports it is running. addUser and balanceOf reach its
 * database directly. The destructor stops the service, joins the thread and removes the SQLite
 * folder.
 */
#include "support/running_service.h"

#include <stdlib.h>

#include <filesystem>

#include "accounts/accounts.h"
#include "base/calendar.h"

namespace matgo::test {

namespace {

// 2026-03-15 12:00 UTC: the middle of a month, so that a test's hours stay in it.
constexpr std::int64_t kTestStart = 1773576000;

}  // namespace

std::string BackendName(Backend backend) {
    return backend == Backend::Sqlite ? "SQLite" : "PostgreSQL";
}

std::unique_ptr<RunningService> RunningService::start(Backend backend, std::string& whyNot,
                                                      ServiceSettings settings) {
    std::unique_ptr<RunningService> running(new RunningService());
    std::string spec;
    if (backend == Backend::Sqlite) {
        char pattern[] = "/tmp/matgo-service-XXXXXX";
        running->folder_ = mkdtemp(pattern);
        spec = "sqlite:" + running->folder_ + "/game.db";
    } else {
        // Either failure leaves its reason in whyNot and returns no service.
        const std::optional<std::string> server = ScratchPostgres_Server(whyNot);
        if (!server) {
            return nullptr;
        }
        running->schema_ = PostgresSchema::create(*server, whyNot);
        if (!running->schema_) {
            return nullptr;
        }
        spec = running->schema_->connectionString();
    }
    running->spec_ = spec;
    running->now_ = std::make_shared<std::atomic<std::int64_t>>(kTestStart);
    // The lambda holds its own share of now_, so the service reads whatever time the test stores
    // there, starting at kTestStart.
    settings.clock = [now = running->now_] { return now->load(); };
    running->settings_ = settings;
    running->service_ =
        std::make_unique<GameService>(Database_Open(spec, settings.threads), settings);
    // Port 0 lets the system pick a free port; a negative result means binding failed.
    running->port_ = running->service_->bind("127.0.0.1", 0);
    if (running->port_ < 0) {
        throw std::runtime_error("no free loopback port");
    }
    GameService& service = *running->service_;
    auto finished = running->finished_;
    // finished is copied into the thread so it stays valid however long run() takes; it turns true
    // only when run() returns.
    running->thread_ = std::thread([&service, finished] {
        service.run();
        finished->store(true);
    });
    // If run() returns without ever reporting running, finished ends the wait and the check below
    // throws; destroying running then stops the service and joins the thread.
    while (!service.isRunning() && !finished->load()) {
        std::this_thread::yield();
    }
    if (!service.isRunning()) {
        throw std::runtime_error("the service stopped at once");
    }
    return running;
}

RunningService::~RunningService() {
    if (service_) {
        service_->stop();
    }
    // The thread uses service_, so it is joined before the service is destroyed, and the service
    // is destroyed before the folder holding its SQLite file is removed.
    if (thread_.joinable()) {
        thread_.join();
    }
    service_.reset();
    if (!folder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

bool RunningService::stopWithin(std::chrono::milliseconds wait) {
    service_->stop();
    const auto until = std::chrono::steady_clock::now() + wait;
    while (!finished_->load() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return finished_->load();
}

std::unique_ptr<httplib::Client> RunningService::client() const {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", port_);
    client->set_connection_timeout(5);
    client->set_read_timeout(30);
    return client;
}

void RunningService::addUser(const std::string& name, const std::string& password,
                             const std::string& balance, bool contest) {
    PasswordHasher hasher;
    NewAccount account;
    account.name = name;
    account.passwordHash = hasher.hash(password);
    account.balance = balance;
    account.contest = contest;
    db().transact(TxMode::Write, [&](SqlTransaction& tx) {
        Accounts_Create(tx, account, now());
        if (contest) {
            const auto row = Accounts_FindByName(tx, db().dialect(), name, false);
            // The new row is looked up only for its id, and the contest entered is the one for the
            // month of the test clock's time.
            Accounts_EnterContest(tx, row->id, Calendar_Month(now()), now());
        }
    });
}

std::string RunningService::balanceOf(const std::string& name) {
    return Database_Transact(db(), TxMode::Read, [&](SqlTransaction& tx) {
        return Accounts_FindByName(tx, db().dialect(), name, false)->balance;
    });
}

}  // namespace matgo::test
