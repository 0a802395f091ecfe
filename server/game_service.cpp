#include "game_service.h"

#include <algorithm>

#include "accounts/session_token.h"
#include "base/log_text.h"
#include "base/rate_limit.h"
#include "site/error_pages.h"
#include "site/html.h"

namespace matgo {

namespace {

// Sign-ups one address may post in a window, on every instance together: enough for a PC room
// full of new players.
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

HttpFrontLimits frontLimits(const ServiceSettings& settings) {
    HttpFrontLimits limits;
    limits.idle = std::chrono::seconds(std::max(1, settings.idleSeconds));
    limits.request = std::chrono::seconds(std::max(1, settings.requestSeconds));
    limits.write = std::chrono::seconds(std::max(1, settings.writeSeconds));
    limits.maxConnections = static_cast<std::size_t>(std::max(1, settings.maxConnections));
    limits.workers = std::max(1, settings.threads);
    limits.uploadPaths = {"/capture"};
    limits.trustedProxies = settings.trustedProxies;
    return limits;
}

std::optional<std::string> sessionToken(const HttpRequest& request) {
    return SessionToken_FromCookieHeader(request.header("Cookie"));
}

void sendGameReply(HttpResponse& response, const GameReply& reply, bool secureCookie) {
    response.addHeader("Cache-Control", "no-store");
    if (!reply.sessionToken.empty()) {
        response.addHeader("Set-Cookie", SessionToken_SetCookie(reply.sessionToken, secureCookie));
    }
    response.setContent(reply.body, "text/plain; charset=utf-8");
}

// Headers every reply carries, pages and game replies alike: no other site may frame the forms
// that ask for a password, and no browser may guess a type other than the one sent.
void addProtectiveHeaders(HttpResponse& response) {
    response.addHeader("X-Frame-Options", "DENY");
    // A second policy beside a page's own: browsers enforce every policy they are sent.
    response.addHeader("Content-Security-Policy", "frame-ancestors 'none'");
    response.addHeader("X-Content-Type-Options", "nosniff");
}

// A request whose body length is given twice (two headers, or a list in one), or both by length
// and by chunks, is read one way here and maybe another way by a proxy in front: the rest of its
// bytes could pass for a second request. Refused before its body is read.
bool hasAmbiguousLength(const HttpRequest& request) {
    const std::size_t lengths = request.headerCount("Content-Length");
    return lengths > 1 ||
           (lengths == 1 && (request.hasHeader("Transfer-Encoding") ||
                             request.header("Content-Length").find(',') != std::string::npos));
}

}  // namespace

GameService::GameService(std::unique_ptr<Database> db, ServiceSettings settings)
    : db_(std::move(db)),
      settings_(withLog(std::move(settings))),
      refusals_(settings_),
      requests_(*db_, hasher_, settings_, refusals_),
      ranking_(*db_, settings_.clock),
      captures_(*db_, settings_.clock, *settings_.events),
      pages_{*db_, hasher_, settings_, refusals_, ranking_, captures_},
      signUps_("sign-ups per address", kSignUpsPerWindow, kSignUpWindowSeconds, *settings_.events),
      front_(router_, frontLimits(settings_), *settings_.events) {
    router_.setScreen([this](const HttpRequest& request, HttpResponse& response) {
        return refuseEarly(request, response);
    });
    router_.setGate([this](const HttpRequest& request, HttpResponse& response) {
        return refuseBeforeHandling(request, response);
    });
    router_.setFinish(addProtectiveHeaders);
    registerGameRequests();
    Pages_RegisterMember(router_, pages_);
    Pages_RegisterShop(router_, pages_);
    Pages_RegisterCapture(router_, pages_);
    Pages_RegisterContest(router_, pages_);
    Pages_RegisterPanels(router_, pages_);
    Pages_RegisterRanking(router_, pages_);
    Pages_RegisterPlayer(router_, pages_);
    Pages_RegisterAssets(router_);
    registerErrorPages();
}

bool GameService::refuseEarly(const HttpRequest& request, HttpResponse& response) {
    if (!hasAmbiguousLength(request)) {
        return false;
    }
    settings_.events->refused("ambiguous length");
    ErrorPage_Send(response, 400, request.path);
    return true;
}

bool GameService::refuseBeforeHandling(const HttpRequest& request, HttpResponse& response) {
    // Each sign-up costs a slow password hash: one address cannot keep the service busy.
    if (request.method != "POST" || request.path != "/member/join" ||
        signUps_.admit(*db_, RateLimit_AddressKey(request.remoteAddress), settings_.clock())) {
        return false;
    }
    refusals_.write("sign-up refused: too many from " + LogText_Field(request.remoteAddress));
    Page_Send(response,
              Html_Message("회원가입",
                           "같은 곳에서 가입 신청이 너무 많습니다. 잠시 후 다시 가입해 주십시오.",
                           "join", "../"),
              429);
    return true;
}

void GameService::registerGameRequests() {
    const bool secure = settings_.publicUrl.starts_with("https://");
    router_.post("/home/sub/chk4.asp", [this, secure](const HttpRequest& q, HttpResponse& r) {
        sendGameReply(r, requests_.login(q.body, q.remoteAddress), secure);
    });
    // A report waits for the commit of its batch without holding a request thread.
    router_.postLater("/home/sub/svp2.asp", [this, secure](const HttpRequest& q, HttpAnswer reply) {
        requests_.result(q.body, sessionToken(q), [secure, reply](const GameReply& game) {
            HttpResponse response;
            sendGameReply(response, game, secure);
            reply(std::move(response));
        });
    });
    router_.post("/home/sub/lgo.asp", [this, secure](const HttpRequest& q, HttpResponse& r) {
        sendGameReply(r, requests_.exit(q.body, sessionToken(q)), secure);
    });
    router_.post("/home/sub/item.asp", [this, secure](const HttpRequest& q, HttpResponse& r) {
        sendGameReply(r, requests_.itemList(q.body, sessionToken(q)), secure);
    });
    router_.post("/home/sub/itemuse.asp", [this, secure](const HttpRequest& q, HttpResponse& r) {
        sendGameReply(r, requests_.itemUse(q.body, sessionToken(q)), secure);
    });
}

void GameService::registerErrorPages() {
    router_.setFailureHandler(
        [this](const HttpRequest& request, HttpResponse& response, std::exception_ptr failure) {
            std::string why = "unknown failure";
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& e) {
                why = e.what();
            } catch (...) {
            }
            settings_.events->storeFailed("page");
            settings_.log(request.method + " " + LogText_Field(request.path) +
                          " failed: " + LogText_Field(why));
            ErrorPage_Send(response, 500, request.path);
        });
    // "돌아가기" leads to the site's root from wherever the missing page would have been.
    router_.setErrorPage([](const HttpRequest& request, HttpResponse& response) {
        ErrorPage_Send(response, response.status, request.path);
    });
}

GameService::~GameService() {
    stop();
    requests_.stopReports();
}

int GameService::bind(const std::string& host, int port) {
    return front_.bind(host, port);
}

bool GameService::run() {
    return front_.run();
}

void GameService::stop() {
    front_.stop();
}

bool GameService::isRunning() const {
    return front_.isRunning();
}

}  // namespace matgo
