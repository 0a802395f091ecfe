// The service's HTTP front: connections are read and written by a few event-driven I/O threads,
// and each complete request runs on a pool of worker threads (database work and password
// hashing block). A slow or silent client costs a little memory, never a worker.
//
// Every request must arrive whole (head and body) within one deadline, a connection that sends
// nothing is closed sooner, and writing a reply has a deadline of its own. The head and the body
// are limited as their bytes arrive. Beyond the cap on connections, the oldest connection still
// sending its request makes room; when none is, no more are accepted until one closes.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "base/service_events.h"
#include "http/http_limits.h"
#include "http/http_router.h"

namespace matgo {

class HttpFront {
  public:
    // The events are told of connections, replies and refusals; they must outlive the front.
    HttpFront(const HttpRouter& router, HttpFrontLimits limits, ServiceEvents& events);
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    // Binds the address (SO_REUSEADDR, never SO_REUSEPORT) and listens; port 0 takes any free
    // port. Returns the port, or -1 when the address cannot be bound.
    int bind(const std::string& host, int port);
    // Serves until stop(): then closes every connection, lets the handlers already running
    // finish, and returns. False when nothing was bound. Runs once.
    bool run();
    // From any thread, even before run().
    void stop();
    bool isRunning() const;

    // How many connections are open at most (the limit after the open-files limit).
    std::size_t maxConnections() const;

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace matgo
