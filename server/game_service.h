// The game service: the five game requests at the paths the game posts to, and the web pages of
// its address table, served over HTTP (see http/http_front.h for how connections are served).
#pragma once

#include <memory>
#include <string>

#include "accounts/password_hash.h"
#include "base/refusal_log.h"
#include "game_requests.h"
#include "http/http_front.h"
#include "http/http_router.h"
#include "service_settings.h"
#include "site/pages.h"
#include "store/database.h"
#include "store/shared_rate_limit.h"

namespace matgo {

class GameService {
  public:
    GameService(std::unique_ptr<Database> db, ServiceSettings settings);
    // Stops, answers the result reports taken, and only then tears the HTTP front down: an
    // answer holds its connection, whose socket and timers belong to the front.
    ~GameService();
    GameService(const GameService&) = delete;
    GameService& operator=(const GameService&) = delete;

    // Binds the address; port 0 takes any free port. Returns the port, or -1 when the address
    // cannot be bound.
    int bind(const std::string& host, int port);
    // Serves until stop(); false when it could not serve at all. Runs once.
    bool run();
    // Closes every connection, whatever its client does; run() returns once the requests
    // already being handled are done. From any thread.
    void stop();
    bool isRunning() const;

    Database& database() { return *db_; }

  private:
    void registerGameRequests();
    void registerErrorPages();
    // Answers a request that is refused before its body is read; false for the others.
    bool refuseEarly(const HttpRequest& request, HttpResponse& response);
    // Answers a whole request that is refused before its handler runs; false for the others.
    bool refuseBeforeHandling(const HttpRequest& request, HttpResponse& response);

    std::unique_ptr<Database> db_;
    ServiceSettings settings_;
    PasswordHasher hasher_;
    RefusalLog refusals_;
    GameRequests requests_;
    RankingBoard ranking_;
    CaptureDesk captures_;
    PageContext pages_;
    SharedRateLimit signUps_;
    HttpRouter router_;
    HttpFront front_;
};

}  // namespace matgo
