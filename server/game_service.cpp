#include "game_service.h"

#include <sys/socket.h>

#include "html.h"
#include "session_token.h"

namespace matgo {

namespace {

// The largest request: a capture upload with its form fields.
constexpr std::size_t kMaxRequestBody = 3 * 1024 * 1024;
// Connections waiting to be accepted. The HTTP library listens with a queue of 5, which drops
// connections as soon as a few dozen clients arrive together.
constexpr int kListenBacklog = 1024;

ServiceSettings withLog(ServiceSettings settings) {
    if (!settings.log) {
        settings.log = [](const std::string&) {};
    }
    return settings;
}

std::optional<std::string> sessionToken(const httplib::Request& request) {
    return SessionToken_FromCookieHeader(request.get_header_value("Cookie"));
}

void sendGameReply(httplib::Response& response, const GameReply& reply) {
    response.set_header("Cache-Control", "no-store");
    if (!reply.sessionToken.empty()) {
        response.set_header("Set-Cookie", SessionToken_SetCookie(reply.sessionToken));
    }
    response.set_content(reply.body, "text/plain; charset=utf-8");
}

}  // namespace

GameService::GameService(std::unique_ptr<Database> db, ServiceSettings settings)
    : db_(std::move(db)),
      settings_(withLog(std::move(settings))),
      requests_(*db_, hasher_, settings_),
      pages_{*db_, hasher_, settings_} {
    const int threads = std::max(1, settings_.threads);
    server_.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server_.set_payload_max_length(kMaxRequestBody);
    // Replies are small and final: send them at once rather than wait to coalesce packets.
    server_.set_tcp_nodelay(true);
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
    server_.Post("/home/sub/chk4.asp", [this](const httplib::Request& q, httplib::Response& r) {
        sendGameReply(r, requests_.login(q.body));
    });
    server_.Post("/home/sub/svp2.asp", [this](const httplib::Request& q, httplib::Response& r) {
        sendGameReply(r, requests_.result(q.body, sessionToken(q)));
    });
    server_.Post("/home/sub/lgo.asp", [this](const httplib::Request& q, httplib::Response& r) {
        sendGameReply(r, requests_.exit(q.body, sessionToken(q)));
    });
    server_.Post("/home/sub/item.asp", [this](const httplib::Request& q, httplib::Response& r) {
        sendGameReply(r, requests_.itemList(q.body, sessionToken(q)));
    });
    server_.Post("/home/sub/itemuse.asp", [this](const httplib::Request& q, httplib::Response& r) {
        sendGameReply(r, requests_.itemUse(q.body, sessionToken(q)));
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
        settings_.log(request.method + " " + request.path + " failed: " + why);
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
