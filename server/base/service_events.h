// What the service counts for its operator's monitoring, told by the parts that see it happen:
// the HTTP front, the game's requests, the result committer, the limits. The service's metrics
// (metrics/service_metrics.h) count them; this base counts nothing, for a service run without
// metrics. Every call is a few atomic additions at most, safe from any thread, and never waits
// for I/O: they run on the paths that answer requests.
#pragma once

#include <chrono>
#include <cstddef>
#include <string_view>

namespace matgo {

class ServiceEvents {
  public:
    using Duration = std::chrono::steady_clock::duration;

    virtual ~ServiceEvents() = default;

    // A reply is ready: its route ("POST /home/sub/svp2.asp", "none" when none matched), its
    // status, and the time from the whole request read to its reply.
    virtual void answered(std::string_view /*route*/, int /*status*/, Duration /*took*/) {}
    virtual void connectionOpened() {}
    virtual void connectionClosed() {}
    // A request turned away before it was handled: a reason of a few words, one of a fixed set.
    virtual void refused(std::string_view /*reason*/) {}
    // A login of the game, by its outcome ("ok", "wrong password", ...).
    virtual void loggedIn(std::string_view /*outcome*/) {}
    // An account created on the sign-up page.
    virtual void signedUp() {}
    // A batch of result reports committed (or failed), and the time its transaction took.
    virtual void resultBatch(std::size_t /*reports*/, Duration /*commit*/) {}
    // A request that failed on the store's error (a lost connection, a full disk, ...).
    virtual void storeFailed(std::string_view /*request*/) {}
};

}  // namespace matgo
