// The real game service on a free loopback port, with a fresh store of the chosen kind, for one
// test. The clock is the test's: it starts at a fixed moment and moves only when told.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "game_service.h"
#include "support/scratch_postgres.h"

namespace matgo::test {

enum class Backend { Sqlite, Postgres };

std::string BackendName(Backend backend);
inline void PrintTo(Backend backend, std::ostream* out) {
    *out << BackendName(backend);
}

class RunningService {
  public:
    // Nothing, with the reason, when the backend cannot be had here (PostgreSQL only).
    static std::unique_ptr<RunningService> start(Backend backend, std::string& whyNot,
                                                 ServiceSettings settings = {});
    ~RunningService();

    int port() const { return port_; }
    Database& db() { return service_->database(); }
    // The store as --db names it, for a second look at it from outside the service.
    const std::string& spec() const { return spec_; }
    const ServiceSettings& settings() const { return settings_; }
    std::unique_ptr<httplib::Client> client() const;

    // Stops the service as its signal handling does; whether run() returned within the time.
    bool stopWithin(std::chrono::milliseconds wait);

    std::int64_t now() const { return now_->load(); }
    void advanceClock(std::int64_t seconds) { now_->fetch_add(seconds); }

    // Adds an account straight to the store.
    void addUser(const std::string& name, const std::string& password,
                 const std::string& balance = "100000", bool contest = true);
    std::string balanceOf(const std::string& name);

  private:
    RunningService() = default;

    std::string folder_;
    std::string spec_;
    std::unique_ptr<PostgresSchema> schema_;
    std::shared_ptr<std::atomic<std::int64_t>> now_;
    ServiceSettings settings_;
    std::unique_ptr<GameService> service_;
    std::thread thread_;
    std::shared_ptr<std::atomic<bool>> finished_ = std::make_shared<std::atomic<bool>>(false);
    int port_ = 0;
};

}  // namespace matgo::test
