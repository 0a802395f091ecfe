/*
 * Accepts TCP connections on one listening socket, keeps a registry of the open ones keyed by a
 * rising id, and sends each request's work to a pool of worker threads. run() posts the first
 * accept onto the acceptor's strand and drives the io_context on kIoThreads threads; each accepted
 * socket becomes an HttpConnection, which reports back through the owner interface, ending with
 * closed(). The mutex guards the registry, the id counter and the stopping, paused and ran flags,
 * which are read by accept handlers, by closed() and by stop() from different threads. At the
 * connection cap accepting pauses, and closed() resumes it; stop() closes the acceptor on its
 * strand and every live connection, and run() returns once the I/O threads run out of work and the
 * pool has joined.
 */
#include "http/http_front.h"

#include <sys/resource.h>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "http/http_connection.h"

namespace matgo {

namespace net = boost::asio;
using tcp = boost::asio::ip::tcp;

namespace {

// Connections waiting to be accepted: a few dozen clients arriving together must not be dropped.
constexpr int kListenBacklog = 1024;
// Reading and writing is light work: two threads keep up with far more requests than the
// workers can answer.
constexpr int kIoThreads = 2;
// Descriptors kept free beside the connections: the store's files and connections, the log.
constexpr std::size_t kSpareFiles = 64;
// Floor on the cap derived from the open-files limit, so a tiny limit still leaves this many
// connections; a configured maxConnections below it still wins.
constexpr std::size_t kFewestConnections = 16;
// After a failed accept (out of descriptors, most likely), the next try waits this long.
constexpr std::chrono::milliseconds kAcceptRetry{100};

// The configured cap, lowered so the connections plus the spare descriptors fit under the soft
// open-files limit. Example: rlim_cur 1024 and 8 workers give spare 72 and 952 room, so the result
// is min(maxConnections, 952); rlim_cur 50 leaves no room, which becomes 16. When getrlimit fails
// or there is no limit, the configured cap stands.
std::size_t connectionsAllowed(const HttpFrontLimits& limits) {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY) {
        return limits.maxConnections;
    }
    // One spare descriptor per worker on top of kSpareFiles; a negative worker count counts as
    // zero.
    const std::size_t spare = kSpareFiles + static_cast<std::size_t>(std::max(limits.workers, 0));
    const std::size_t open = static_cast<std::size_t>(files.rlim_cur);
    // The open > spare test keeps the unsigned subtraction from wrapping around.
    return std::min(limits.maxConnections,
                    std::max(kFewestConnections, open > spare ? open - spare : 0));
}

}  // namespace

// The object every HttpConnection reports to: it supplies the limits, router, events and worker
// dispatch, and is told when a connection closes.
class HttpFront::Impl final : public HttpConnectionOwner {
  public:
    // limits_ is stored with maxConnections already lowered, so every later check and
    // maxConnections() use the effective cap.
    Impl(const HttpRouter& router, HttpFrontLimits limits, ServiceEvents& events)
        : router_(router), limits_(withConnectionsAllowed(limits)), events_(events) {}

    int bind(const std::string& host, int port);
    bool run();
    void stop();
    bool isRunning() const { return running_.load(); }

    const HttpFrontLimits& limits() const override { return limits_; }
    const HttpRouter& router() const override { return router_; }
    ServiceEvents& events() override { return events_; }
    void runOnWorker(std::function<void()> work) override;
    std::shared_ptr<void> keepRunning() override;
    void closed(std::uint64_t id) override;

  private:
    static HttpFrontLimits withConnectionsAllowed(HttpFrontLimits limits) {
        limits.maxConnections = connectionsAllowed(limits);
        return limits;
    }

    void acceptNext();
    void onAccept(const boost::system::error_code& error, tcp::socket socket);
    // The connection to close to make room, if one may be closed.
    std::shared_ptr<HttpConnection> oldestEvictable();

    const HttpRouter& router_;
    const HttpFrontLimits limits_;
    ServiceEvents& events_;

    std::mutex mutex_;
    std::map<std::uint64_t, std::weak_ptr<HttpConnection>> connections_;
    std::uint64_t nextId_ = 0;
    bool stopping_ = false;
    bool acceptPaused_ = false;
    bool ran_ = false;
    std::atomic<bool> running_{false};

    net::io_context io_;
    // The acceptor lives on a strand, and the retry timer shares its executor; acceptNext, the
    // accept and timer completions and stop's close lambda all run there, so acceptor and timer
    // are never used at the same time.
    tcp::acceptor acceptor_{net::make_strand(io_)};
    net::steady_timer acceptRetry_{acceptor_.get_executor()};
    // Created in run(), with at least one thread.
    std::optional<net::thread_pool> workers_;
};

// Resolves as a passive, numeric-service lookup and binds only the first endpoint found; any
// failure closes the acceptor and returns -1.
int HttpFront::Impl::bind(const std::string& host, int port) {
    boost::system::error_code error;
    tcp::resolver resolver(io_);
    const auto found = resolver.resolve(
        host, std::to_string(port), tcp::resolver::passive | tcp::resolver::numeric_service, error);
    if (error || found.empty()) {
        return -1;
    }
    const tcp::endpoint at = found.begin()->endpoint();
    acceptor_.open(at.protocol(), error);
    // SO_REUSEADDR lets a restart bind at once; SO_REUSEPORT is never set, so a second service
    // cannot share the port unnoticed.
    if (!error) {
        acceptor_.set_option(net::socket_base::reuse_address(true), error);
    }
    if (!error) {
        acceptor_.bind(at, error);
    }
    if (!error) {
        acceptor_.listen(kListenBacklog, error);
    }
    // local_endpoint is read only when everything succeeded; its own failure also leads to -1.
    // Returning its port reports the real port when 0 was asked for.
    const tcp::endpoint bound = error ? tcp::endpoint() : acceptor_.local_endpoint(error);
    if (error) {
        boost::system::error_code ignored;
        acceptor_.close(ignored);
        return -1;
    }
    return bound.port();
}

// False when already run or nothing is bound. A stop() that came first still marks the front as
// run, so run() returns true at once without serving.
bool HttpFront::Impl::run() {
    {
        const std::lock_guard lock(mutex_);
        if (ran_ || !acceptor_.is_open()) {
            return false;
        }
        ran_ = true;
        if (stopping_) {
            return true;
        }
        workers_.emplace(static_cast<std::size_t>(std::max(limits_.workers, 1)));
        running_ = true;
    }
    // Posted rather than called so the first accept starts on the acceptor's strand.
    net::post(acceptor_.get_executor(), [this] { acceptNext(); });
    std::vector<std::thread> others;
    // Starts kIoThreads - 1 extra threads; the calling thread is the last I/O thread.
    for (int i = 1; i < kIoThreads; ++i) {
        others.emplace_back([this] { io_.run(); });
    }
    io_.run();
    for (std::thread& thread : others) {
        thread.join();
    }
    // The pool is joined only after the I/O threads return, so handlers already running finish
    // before run() returns.
    workers_->join();
    running_ = false;
    return true;
}

// Gathers the live connections under the mutex and calls close() on them only after releasing it.
void HttpFront::Impl::stop() {
    std::vector<std::shared_ptr<HttpConnection>> open;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        running_ = false;
        for (const auto& [id, connection] : connections_) {
            if (auto alive = connection.lock()) {
                open.push_back(std::move(alive));
            }
        }
    }
    // Posted to the acceptor's strand because stop() may run on any thread; closing the acceptor
    // ends the pending accept with operation_aborted, and cancelling the timer ends a pending
    // retry.
    net::post(acceptor_.get_executor(), [this] {
        boost::system::error_code ignored;
        acceptor_.close(ignored);
        acceptRetry_.cancel();
    });
    for (const auto& connection : open) {
        connection->close();
    }
}

void HttpFront::Impl::runOnWorker(std::function<void()> work) {
    // The guard keeps the I/O threads running until the reply has been handed back.
    net::post(*workers_, [guard = net::make_work_guard(io_), work = std::move(work)] { work(); });
}

// An opaque token: while any holder keeps it, io_.run() does not return for lack of work.
std::shared_ptr<void> HttpFront::Impl::keepRunning() {
    return std::make_shared<net::executor_work_guard<net::io_context::executor_type>>(
        io_.get_executor());
}

// Drops the connection from the registry and, when accepting was paused at the cap and the front
// is not stopping, clears the pause and posts one new accept.
void HttpFront::Impl::closed(std::uint64_t id) {
    bool resume = false;
    {
        const std::lock_guard lock(mutex_);
        connections_.erase(id);
        events_.connectionClosed();
        resume = acceptPaused_ && !stopping_;
        // Leaves the flag set only when it was paused and the front is stopping.
        acceptPaused_ = acceptPaused_ && !resume;
    }
    if (resume) {
        net::post(acceptor_.get_executor(), [this] { acceptNext(); });
    }
}

// The map is ordered by id and ids only grow, so the first evictable entry is the oldest accepted
// one. Called with mutex_ held.
std::shared_ptr<HttpConnection> HttpFront::Impl::oldestEvictable() {
    for (const auto& [id, connection] : connections_) {
        auto alive = connection.lock();
        if (alive && alive->evictable()) {
            return alive;
        }
    }
    return nullptr;
}

// At the cap it pauses and closes the oldest evictable connection without accepting now; the
// closed() that follows resumes accepting. With none evictable, accepting waits for any connection
// to close. While paused, further calls return at once.
void HttpFront::Impl::acceptNext() {
    std::shared_ptr<HttpConnection> evicted;
    {
        const std::lock_guard lock(mutex_);
        if (stopping_) {
            return;
        }
        if (connections_.size() >= limits_.maxConnections) {
            // Accepting resumes once a connection has closed (this one, if there is one).
            acceptPaused_ = true;
            evicted = oldestEvictable();
        }
        if (acceptPaused_) {
            if (evicted) {
                events_.refused("connection cap");
                evicted->close();
            }
            return;
        }
    }
    // Each socket gets a strand of its own, so one connection's handlers never run at the same
    // time.
    acceptor_.async_accept(net::make_strand(io_),
                           [this](const boost::system::error_code& error, tcp::socket socket) {
                               onAccept(error, std::move(socket));
                           });
}

void HttpFront::Impl::onAccept(const boost::system::error_code& error, tcp::socket socket) {
    // An aborted accept or a closed acceptor means stop() ran: the accept loop ends here.
    if (error == net::error::operation_aborted || !acceptor_.is_open()) {
        return;
    }
    if (error) {
        // Any other error retries after kAcceptRetry; a cancelled wait (from stop) ends the loop
        // instead.
        acceptRetry_.expires_after(kAcceptRetry);
        acceptRetry_.async_wait([this](const boost::system::error_code& waited) {
            if (!waited) {
                acceptNext();
            }
        });
        return;
    }
    boost::system::error_code ignored;
    // Replies are small and final: sent at once rather than held to coalesce packets.
    socket.set_option(tcp::no_delay(true), ignored);
    std::shared_ptr<HttpConnection> connection;
    {
        const std::lock_guard lock(mutex_);
        // A socket accepted after stop() is not registered; it is closed when it goes out of
        // scope.
        if (!stopping_) {
            connection = std::make_shared<HttpConnection>(std::move(socket), nextId_, *this);
            // The id given to the connection is the registry key, so its closed(id) erases this
            // entry.
            connections_.emplace(nextId_++, connection);
            events_.connectionOpened();
        }
    }
    if (connection) {
        // Started outside the mutex.
        connection->start();
    }
    // Each accepted socket, or a refused one, is followed straight away by the next accept.
    acceptNext();
}

HttpFront::HttpFront(const HttpRouter& router, HttpFrontLimits limits, ServiceEvents& events)
    : impl_(std::make_unique<Impl>(router, limits, events)) {}

HttpFront::~HttpFront() = default;

int HttpFront::bind(const std::string& host, int port) {
    return impl_->bind(host, port);
}

bool HttpFront::run() {
    return impl_->run();
}

void HttpFront::stop() {
    impl_->stop();
}

bool HttpFront::isRunning() const {
    return impl_->isRunning();
}

std::size_t HttpFront::maxConnections() const {
    return impl_->limits().maxConnections;
}

}  // namespace matgo
