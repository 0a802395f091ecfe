#include "game_service.h"

#include <sys/socket.h>

#include "html.h"
#include "log_text.h"
#include "session_token.h"

namespace matgo {

namespace {

// The largest request: a capture upload with its form fields.
constexpr std::size_t kMaxRequestBody = 3 * 1024 * 1024;
// Connections waiting to be accepted. The HTTP library listens with a queue of 5, which drops
// connections as soon as a few dozen clients arrive together.
constexpr int kListenBacklog = 1024;
// Sign-ups one address may post in a window: enough for a PC room full of new players.
constexpr std::int64_t kSignUpsPerWindow = 20;
constexpr std::int64_t kSignUpWindowSeconds = 600;

// Every line reaches the log as one line, whatever a request put in it.
ServiceSettings withLog(ServiceSettings settings) {
    if (!settings.log) {
        settings.log = [](const std::string&) {};
    } else {
        settings.log = [write = std::move(settings.log)](const std::string& line) {
            write(LogText_Line(line));
        };
    }
    return settings;
}

std::optional<std::string> sessionToken(const httplib::Request& request) {
    return SessionToken_FromCookieHeader(request.get_header_value("Cookie"));
}

void sendGameReply(httplib::Response& response, const GameReply& reply, bool secureCookie) {
    response.set_header("Cache-Control", "no-store");
    if (!reply.sessionToken.empty()) {
        response.set_header("Set-Cookie", SessionToken_SetCookie(reply.sessionToken, secureCookie));
    }
    response.set_content(reply.body, "text/plain; charset=utf-8");
}

// Headers every reply carries, pages and game replies alike: no other site may frame the forms
// that ask for a password, and no browser may guess a type other than the one sent.
void addProtectiveHeaders(httplib::Response& response) {
    response.set_header("X-Frame-Options", "DENY");
    // A second policy beside a page's own: browsers enforce every policy they are sent.
    response.set_header("Content-Security-Policy", "frame-ancestors 'none'");
    response.set_header("X-Content-Type-Options", "nosniff");
}

// A request whose body length is given twice, or both by length and by chunks, is read one way
// here and maybe another way by a proxy in front: the rest of its bytes could pass for a
// second request. Refused before its body is read.
bool hasAmbiguousLength(const httplib::Request& request) {
    const std::size_t lengths = request.get_header_value_count("Content-Length");
    return lengths > 1 || (lengths == 1 && request.has_header("Transfer-Encoding"));
}

}  // namespace

GameService::GameService(std::unique_ptr<Database> db, ServiceSettings settings)
    : db_(std::move(db)),
      settings_(withLog(std::move(settings))),
      refusals_(settings_),
      requests_(*db_, hasher_, settings_, refusals_),
      ranking_(*db_, settings_.clock),
      captures_(*db_, settings_.clock),
      pages_{*db_, hasher_, settings_, refusals_, ranking_, captures_},
      signUps_(kSignUpsPerWindow, kSignUpWindowSeconds) {
    const int threads = std::max(1, settings_.threads);
    server_.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server_.set_payload_max_length(kMaxRequestBody);
    // Replies are small and final: send them at once rather than wait to coalesce packets.
    server_.set_tcp_nodelay(true);
    // One request per connection, as the game makes them. The HTTP library cannot close a
    // connection from a handler, so the unread body of a refused request would otherwise be
    // read as the next request.
    server_.set_keep_alive_max_count(1);
    server_.set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response& response) {
            return refuseEarly(request, response) ? httplib::Server::HandlerResponse::Handled
                                                  : httplib::Server::HandlerResponse::Unhandled;
        });
    server_.set_post_routing_handler([](const httplib::Request&, httplib::Response& response) {
        addProtectiveHeaders(response);
    });
    registerGameRequests();
    Pages_RegisterMember(server_, pages_);
    Pages_RegisterShop(server_, pages_);
    Pages_RegisterCapture(server_, pages_);
    Pages_RegisterContest(server_, pages_);
    Pages_RegisterPanels(server_, pages_);
    Pages_RegisterRanking(server_, pages_);
    Pages_RegisterPlayer(server_, pages_);
    Pages_RegisterAssets(server_);
    registerErrorPages();
    configureListenSocket();
}

bool GameService::refuseEarly(const httplib::Request& request, httplib::Response& response) {
    if (hasAmbiguousLength(request)) {
        const std::string root = Html_RootOf(request.path);
        Page_Send(response, Html_Message("벨모라맞고", "요청을 처리할 수 없습니다", root, root),
                  400);
    } else if (request.method == "POST" && request.path == "/member/join" &&
               !signUps_.admit(RateLimit_AddressKey(Page_ClientAddress(pages_, request)),
                               settings_.clock())) {
        // Each sign-up costs a slow password hash: one address cannot keep the service busy.
        refusals_.write("sign-up refused: too many from " +
                        LogText_Field(Page_ClientAddress(pages_, request)));
        Page_Send(response,
                  Html_Message("회원가입",
                               "같은 곳에서 가입 신청이 너무 많습니다. 잠시후 다시 가입해 주십시오",
                               "join", "../"),
                  429);
    } else {
        return false;
    }
    return true;
}

void GameService::configureListenSocket() {
    // Only SO_REUSEADDR (a restart can bind at once), not the library's SO_REUSEPORT, which
    // would let a second service share the port unnoticed.
    server_.set_socket_options([this](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listenSocket_ = socket;
    });
}

void GameService::registerGameRequests() {
    const bool secure = settings_.publicUrl.starts_with("https://");
    server_.Post(
        "/home/sub/chk4.asp", [this, secure](const httplib::Request& q, httplib::Response& r) {
            sendGameReply(r, requests_.login(q.body, Page_ClientAddress(pages_, q)), secure);
        });
    server_.Post("/home/sub/svp2.asp",
                 [this, secure](const httplib::Request& q, httplib::Response& r) {
                     sendGameReply(r, requests_.result(q.body, sessionToken(q)), secure);
                 });
    server_.Post("/home/sub/lgo.asp",
                 [this, secure](const httplib::Request& q, httplib::Response& r) {
                     sendGameReply(r, requests_.exit(q.body, sessionToken(q)), secure);
                 });
    server_.Post("/home/sub/item.asp",
                 [this, secure](const httplib::Request& q, httplib::Response& r) {
                     sendGameReply(r, requests_.itemList(q.body, sessionToken(q)), secure);
                 });
    server_.Post("/home/sub/itemuse.asp",
                 [this, secure](const httplib::Request& q, httplib::Response& r) {
                     sendGameReply(r, requests_.itemUse(q.body, sessionToken(q)), secure);
                 });
}

void GameService::registerErrorPages() {
    server_.set_exception_handler([this](const httplib::Request& request,
                                         httplib::Response& response, std::exception_ptr failure) {
        std::string why = "unknown failure";
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            why = e.what();
        } catch (...) {
        }
        settings_.log(request.method + " " + LogText_Field(request.path) +
                      " failed: " + LogText_Field(why));
        const std::string root = Html_RootOf(request.path);
        Page_Send(response,
                  Html_Message("벨모라맞고", "잠시후 다시 이용해 주시기 바랍니다", root, root),
                  500);
    });
    // "돌아가기" leads to the site's root from wherever the missing page would have been.
    server_.set_error_handler([](const httplib::Request& request, httplib::Response& response) {
        if (response.body.empty()) {
            const std::string message =
                response.status == 404 ? "없는 페이지입니다" : "요청을 처리할 수 없습니다";
            const std::string root = Html_RootOf(request.path);
            Page_Send(response, Html_Message("벨모라맞고", message, root, root), response.status);
        }
    });
}

int GameService::bind(const std::string& host, int port) {
    const int bound =
        port == 0 ? server_.bind_to_any_port(host) : (server_.bind_to_port(host, port) ? port : -1);
    // Listening again on a listening socket only changes the length of its queue.
    if (bound >= 0 && ::listen(listenSocket_, kListenBacklog) != 0) {
        return -1;
    }
    return bound;
}

bool GameService::run() {
    return server_.listen_after_bind();
}

void GameService::stop() {
    server_.stop();
}

bool GameService::isRunning() const {
    return server_.is_running();
}

}  // namespace matgo
