#include "http/http_connection.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include <algorithm>
#include <string_view>

#include "http/client_address.h"
#include "http/http_form.h"

namespace matgo {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = boost::asio::ip::tcp;

namespace {

// How long the rest of a refused request is read and dropped before the connection closes.
constexpr std::chrono::seconds kDiscardTime{2};
// Bytes taken from the socket at once where the parser does not read them.
constexpr std::size_t kReadChunk = 16 * 1024;
// The parser's buffer: a whole head, or a piece of a body on its way into the request.
constexpr std::size_t kReadBuffer = 64 * 1024;

constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

std::string text(beast::string_view view) {
    return std::string(view.data(), view.size());
}

std::string addressOf(const tcp::socket& socket) {
    beast::error_code ignored;
    net::ip::address address = socket.remote_endpoint(ignored).address();
    // A client on IPv4 reaching a dual-stack socket is counted by its IPv4 address.
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        address = net::ip::make_address_v4(net::ip::v4_mapped, address.to_v6());
    }
    return address.to_string();
}

// Why a request of each status was refused, for the metrics.
std::string_view refusalReason(int status) {
    switch (status) {
        case 413:
            return "body too large";
        case 431:
            return "head too large";
        default:
            return "malformed";
    }
}

// The answer to a request that could not be read whole: its status, or 0 when there is no one
// to answer (the client went away, the time ran out, the connection was closed).
int refusalStatus(const beast::error_code& error, bool headRead) {
    if (error == http::error::header_limit) {
        return 431;
    }
    if (error == http::error::body_limit) {
        return 413;
    }
    if (error == http::error::buffer_overflow) {
        return headRead ? 413 : 431;
    }
    const bool malformed =
        error.category() == http::make_error_code(http::error::bad_method).category();
    return malformed && error != http::error::end_of_stream && error != http::error::partial_message
               ? 400
               : 0;
}

// The path of a request whose head was refused before it was read whole (an address too long):
// what its request line holds so far, up to the query, so that the refusal's relative links
// still lead where they should. "/" when the line does not begin like a request's.
std::string partialPath(std::string_view head) {
    const std::size_t start = head.find(' ');
    if (start == std::string_view::npos || start + 1 >= head.size() || head[start + 1] != '/') {
        return "/";
    }
    const std::string_view target = head.substr(start + 1);
    return HttpForm_Decode(target.substr(0, target.find_first_of("? \r\n")), false);
}

}  // namespace

HttpConnection::HttpConnection(tcp::socket socket, std::uint64_t id, HttpConnectionOwner& owner)
    : id_(id),
      owner_(owner),
      opened_(std::chrono::steady_clock::now()),
      stream_(std::move(socket)),
      peerAddress_(addressOf(stream_.socket())),
      buffer_(kReadBuffer) {}

void HttpConnection::start() {
    net::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->awaitFirstBytes(); });
}

void HttpConnection::close() {
    // Whatever is pending ends with an error and finishes the connection; a running handler's
    // reply finds it closed.
    net::post(stream_.get_executor(), [self = shared_from_this()] { self->closeNow(); });
}

void HttpConnection::awaitFirstBytes() {
    const HttpFrontLimits& limits = owner_.limits();
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(limits.headerBytes));
    parser_->body_limit(limits.bodyBytes);
    stream_.expires_after(limits.idle);
    // Read from the socket itself: the parser would wait for the whole head.
    stream_.async_read_some(buffer_.prepare(kReadChunk),
                            [self = shared_from_this()](Error error, std::size_t read) {
                                self->buffer_.commit(read);
                                self->onFirstBytes(error);
                            });
}

void HttpConnection::onFirstBytes(Error error) {
    if (error) {
        onReadFailed(error);
    } else {
        readHead();
    }
}

void HttpConnection::readHead() {
    // From here the whole request has one deadline, however its bytes trickle in.
    stream_.expires_at(opened_ + owner_.limits().request);
    http::async_read_header(stream_, buffer_, *parser_,
                            [self = shared_from_this()](Error error, std::size_t) {
                                if (error) {
                                    self->onReadFailed(error);
                                } else {
                                    self->onHead();
                                }
                            });
}

void HttpConnection::takeHead() {
    const auto& head = parser_->get();
    request_.method = text(head.method_string());
    const std::string_view target(head.target().data(), head.target().size());
    const std::size_t question = target.find('?');
    request_.path = HttpForm_Decode(target.substr(0, question), false);
    request_.query = question == std::string_view::npos ? "" : target.substr(question + 1);
    for (const auto& field : head) {
        request_.headers.emplace(text(field.name_string()), text(field.value()));
    }
    // The one place where a request learns its client's address.
    request_.remoteAddress = ClientAddress_Of(peerAddress_, request_.header("X-Forwarded-For"),
                                              owner_.limits().trustedProxies);
}

bool HttpConnection::limitBody() {
    const HttpFrontLimits& limits = owner_.limits();
    const bool form =
        request_.header("Content-Type").starts_with("application/x-www-form-urlencoded");
    if (!form && std::find(limits.uploadPaths.begin(), limits.uploadPaths.end(), request_.path) !=
                     limits.uploadPaths.end()) {
        return true;
    }
    const auto declared = parser_->content_length();
    if (declared && *declared > limits.formBodyBytes) {
        return false;
    }
    // Counts from here, for chunks still to come.
    parser_->body_limit(limits.formBodyBytes);
    return true;
}

void HttpConnection::onHead() {
    takeHead();
    if (!limitBody()) {
        refuse(owner_.router().refusal(request_, 413), refusalReason(413));
    } else if (std::optional<HttpResponse> refused = owner_.router().screen(request_)) {
        received_ = std::chrono::steady_clock::now();
        reply(std::move(*refused), !parser_->is_done());
    } else if (parser_->is_done()) {
        handle();
    } else if (beast::iequals(parser_->get()[http::field::expect], "100-continue")) {
        sendContinue();
    } else {
        readBody();
    }
}

void HttpConnection::sendContinue() {
    stream_.expires_at(opened_ + owner_.limits().request);
    net::async_write(stream_, net::buffer(kContinue.data(), kContinue.size()),
                     [self = shared_from_this()](Error error, std::size_t) {
                         if (error) {
                             self->finish();
                         } else {
                             self->readBody();
                         }
                     });
}

void HttpConnection::readBody() {
    stream_.expires_at(opened_ + owner_.limits().request);
    http::async_read(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](Error error, std::size_t) { self->onBody(error); });
}

void HttpConnection::onBody(Error error) {
    if (error) {
        onReadFailed(error);
        return;
    }
    request_.body = std::move(parser_->get().body());
    handle();
}

void HttpConnection::onReadFailed(Error error) {
    const bool headRead = parser_->is_header_done();
    const int status = closed_ ? 0 : refusalStatus(error, headRead);
    if (status == 0) {
        if (error == beast::error::timeout) {
            owner_.events().refused("timed out");
        }
        finish();
        return;
    }
    if (!headRead) {
        const auto bytes = buffer_.data();
        request_.path =
            partialPath(std::string_view(static_cast<const char*>(bytes.data()), bytes.size()));
    }
    refuse(owner_.router().refusal(request_, status), refusalReason(status));
}

void HttpConnection::refuse(HttpResponse response, std::string_view reason) {
    owner_.events().refused(reason);
    received_ = std::chrono::steady_clock::now();
    reply(std::move(response), true);
}

void HttpConnection::handle() {
    evictable_ = false;
    received_ = std::chrono::steady_clock::now();
    parser_.reset();
    // The answer may come back on another thread (a result report's committer), which may then
    // let go of the last hold on this connection. Its hold on the front goes after its hold on
    // the connection, so the front cannot stop, and tear down what the connection's socket and
    // timer belong to, while that thread still destroys the connection.
    struct Holds {
        std::shared_ptr<void> front;
        std::shared_ptr<HttpConnection> self;
    };
    HttpAnswer answer =
        [holds = Holds{owner_.keepRunning(), shared_from_this()}](HttpResponse response) {
            net::post(holds.self->stream_.get_executor(),
                      [self = holds.self, response = std::move(response)]() mutable {
                          self->reply(std::move(response), false);
                      });
        };
    owner_.router().dispatch(request_, std::move(answer), [this](std::function<void()> work) {
        owner_.runOnWorker(std::move(work));
    });
}

void HttpConnection::reply(HttpResponse response, bool bodyUnread) {
    if (closed_) {
        finish();
        return;
    }
    bodyUnread_ = bodyUnread;
    response_ = std::move(response);
    owner_.events().answered(request_.route.empty() ? "none" : request_.route, response_.status,
                             std::chrono::steady_clock::now() - received_);
    message_.version(11);
    message_.result(static_cast<unsigned>(response_.status));
    for (const auto& [name, value] : response_.headers) {
        message_.insert(beast::string_view(name), beast::string_view(value));
    }
    // One request per connection, as the game makes them.
    message_.keep_alive(false);
    const std::string_view content = response_.content();
    message_.content_length(content.size());
    if (request_.method != "HEAD") {
        message_.body() = beast::span<const char>(content.data(), content.size());
    }
    stream_.expires_after(owner_.limits().write);
    http::async_write(stream_, message_, [self = shared_from_this()](Error error, std::size_t) {
        self->onWritten(error);
    });
}

void HttpConnection::onWritten(Error error) {
    if (error || !bodyUnread_) {
        finish();
        return;
    }
    Error ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    evictable_ = true;
    stream_.expires_after(kDiscardTime);
    discardRest();
}

void HttpConnection::discardRest() {
    buffer_.clear();
    stream_.async_read_some(
        buffer_.prepare(kReadChunk),
        [self = shared_from_this()](Error error, std::size_t) { self->onDiscarded(error); });
}

void HttpConnection::onDiscarded(Error error) {
    if (error) {
        finish();
    } else {
        discardRest();
    }
}

void HttpConnection::closeNow() {
    if (closed_) {
        return;
    }
    closed_ = true;
    Error ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream_.close();
}

void HttpConnection::finish() {
    if (finished_) {
        return;
    }
    finished_ = true;
    closeNow();
    owner_.closed(id_);
}

}  // namespace matgo
