// One client connection of the HTTP front: reads one request within its deadlines and limits,
// hands it to its handler, writes the reply and closes. A refused request is answered at once and
// the rest of what the client sends is read and dropped for a moment, so that the client sees
// the answer rather than a reset connection.
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/span_body.hpp>
#include <boost/beast/http/string_body.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "base/service_events.h"
#include "http/http_limits.h"
#include "http/http_message.h"
#include "http/http_router.h"

namespace matgo {

// What a connection needs from the front that accepted it.
class HttpConnectionOwner {
  public:
    virtual const HttpFrontLimits& limits() const = 0;
    virtual const HttpRouter& router() const = 0;
    virtual ServiceEvents& events() = 0;
    // Runs the work on a worker thread; the front does not stop before it is done.
    virtual void runOnWorker(std::function<void()> work) = 0;
    // While the returned token lives, the front does not stop: held by a reply on its way.
    virtual std::shared_ptr<void> keepRunning() = 0;
    // The connection is closed for good.
    virtual void closed(std::uint64_t id) = 0;

  protected:
    ~HttpConnectionOwner() = default;
};

class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
  public:
    // The socket's executor must be a strand: the connection's steps never run at once.
    HttpConnection(boost::asio::ip::tcp::socket socket, std::uint64_t id,
                   HttpConnectionOwner& owner);

    std::uint64_t id() const { return id_; }
    void start();
    // Closes at once, whatever the connection is doing; from any thread. A handler already
    // running finishes, and its reply is dropped.
    void close();
    // Whether closing it drops no work: it is still receiving its request, or discarding what
    // follows a refused one.
    bool evictable() const { return evictable_.load(); }

  private:
    using Error = boost::beast::error_code;

    void awaitFirstBytes();
    void onFirstBytes(Error error);
    void readHead();
    // Fills the request from the parsed head.
    void takeHead();
    // Lowers the body limit to a form's unless the request uploads a file to an upload path;
    // false when its declared length is above the limit.
    bool limitBody();
    void onHead();
    void sendContinue();
    void readBody();
    void onBody(Error error);
    void onReadFailed(Error error);
    // Answers a request turned away before it was handled, counting why.
    void refuse(HttpResponse response, std::string_view reason);
    void handle();
    void reply(HttpResponse response, bool bodyUnread);
    void onWritten(Error error);
    void discardRest();
    void onDiscarded(Error error);
    void closeNow();
    void finish();

    const std::uint64_t id_;
    HttpConnectionOwner& owner_;
    const std::chrono::steady_clock::time_point opened_;
    // When the request was read whole, or refused.
    std::chrono::steady_clock::time_point received_;
    boost::beast::tcp_stream stream_;
    const std::string peerAddress_;
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
    HttpRequest request_;
    HttpResponse response_;
    boost::beast::http::response<boost::beast::http::span_body<const char>> message_;
    bool bodyUnread_ = false;
    bool closed_ = false;
    bool finished_ = false;
    std::atomic<bool> evictable_{true};
};

}  // namespace matgo
