// What an operator sets when starting the service. Every default is the value the game expects
// out of the box; nothing here is a secret.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/calendar.h"
#include "base/service_events.h"

namespace matgo {

struct ServiceSettings {
    int shiftKey = 3;       // must equal the game's "ShiftKey" setting
    std::string publicUrl;  // the base URL the game uses, ending in "/"; "" for relative links
    std::string clientBuild = "107";  // a higher build than the game's makes it update itself
    std::string operatorContact;      // shown on the lost-information page
    // Threads that run requests, and database connections. A request that waits for the store
    // or hashes a password holds its thread; reading and writing requests holds none.
    int threads = 32;
    // A request must arrive whole (head and body) this many seconds after its connection
    // opened, however slowly its bytes trickle in; a connection that sends nothing at all is
    // closed after idleSeconds, and writing a reply may take writeSeconds.
    int requestSeconds = 10;
    int idleSeconds = 5;
    int writeSeconds = 30;
    // Open connections at most (fewer when the open-files limit is lower): beyond it, the oldest
    // connection still sending its request is closed to make room.
    int maxConnections = 1000;
    // A session's result reports must lie this many seconds apart (and after its login): no real
    // hand is shorter, while a script could book thousands of wins a second. 0: no limit.
    int minSecondsPerHand = 3;
    // Reverse proxies whose X-Forwarded-For names the client (see http/client_address.h).
    std::vector<std::string> trustedProxies;
    ServiceClock clock = Calendar_SystemNow;
    // One line of the service's log (start, refused reports, failures); never passwords, tokens
    // or request bodies.
    std::function<void(const std::string&)> log;
    // What the service counts for its operator (base/service_events.h); by default nothing.
    std::shared_ptr<ServiceEvents> events = std::make_shared<ServiceEvents>();
};

}  // namespace matgo
