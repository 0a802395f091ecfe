/*
 * Keeps routes in the order they were added and picks the first whose method and path match.
 * dispatch sends an ordinary handler, or the 404 for no match, through the caller's offload, and
 * calls a later handler at once on the calling thread. Every reply, whether 404, handler, failure,
 * refusal, screen or later answer, passes through finished(), which adds the error page and
 * applies the finish hook.
 */
#include "http/http_router.h"

namespace matgo {

void HttpRouter::get(std::string path, HttpHandler handler) {
    add("GET", std::move(path), std::nullopt, std::move(handler), nullptr);
}

void HttpRouter::post(std::string path, HttpHandler handler) {
    add("POST", std::move(path), std::nullopt, std::move(handler), nullptr);
}

// The pattern is compiled here, so an invalid one throws std::regex_error at registration; the
// label keeps the pattern text.
void HttpRouter::getMatching(const std::string& pattern, HttpHandler handler) {
    add("GET", pattern, std::regex(pattern), std::move(handler), nullptr);
}

void HttpRouter::postLater(std::string path, HttpLaterHandler handler) {
    add("POST", std::move(path), std::nullopt, nullptr, std::move(handler));
}

void HttpRouter::add(std::string method, std::string path, std::optional<std::regex> pattern,
                     HttpHandler handler, HttpLaterHandler later) {
    std::string label = method + " " + path;
    routes_.push_back({std::move(method), std::move(path), std::move(label), std::move(pattern),
                       std::move(handler), std::move(later)});
}

std::optional<HttpResponse> HttpRouter::screen(const HttpRequest& request) const {
    HttpResponse response;
    if (!screen_ || !screen_(request, response)) {
        return std::nullopt;
    }
    return finished(request, std::move(response));
}

void HttpRouter::dispatch(HttpRequest& request, HttpAnswer reply,
                          const std::function<void(std::function<void()>)>& offload) const {
    const Route* route = find(request);
    if (!route || !route->later) {
        // The request is captured by reference, so the caller must keep it alive until the
        // offloaded work has run.
        offload([this, route, &request, reply = std::move(reply)] { reply(run(route, request)); });
        return;
    }
    // A later handler that throws becomes a 500 reply built by failed().
    try {
        route->later(request, [this, &request, reply](HttpResponse response) {
            reply(finished(request, std::move(response)));
        });
    } catch (...) {
        reply(failed(request, std::current_exception()));
    }
}

HttpResponse HttpRouter::run(const Route* route, HttpRequest& request) const {
    if (!route) {
        HttpResponse response;
        response.status = 404;
        return finished(request, std::move(response));
    }
    HttpResponse response;
    try {
        // A gate that returns true has answered and the handler is skipped; exceptions from the
        // gate are caught like the handler's.
        if (!gate_ || !gate_(request, response)) {
            route->handler(request, response);
        }
    } catch (...) {
        return failed(request, std::current_exception());
    }
    return finished(request, std::move(response));
}

// The status starts at 500; the failure handler may change it or add a body.
HttpResponse HttpRouter::failed(const HttpRequest& request, std::exception_ptr failure) const {
    HttpResponse response;
    response.status = 500;
    if (failure_) {
        failure_(request, response, std::move(failure));
    }
    return finished(request, std::move(response));
}

HttpResponse HttpRouter::refusal(const HttpRequest& request, int status) const {
    HttpResponse response;
    response.status = status;
    return finished(request, std::move(response));
}

const HttpRouter::Route* HttpRouter::find(HttpRequest& request) const {
    // HEAD is looked up as GET, so every GET route answers it.
    const std::string method = request.method == "HEAD" ? "GET" : request.method;
    for (const Route& route : routes_) {
        if (route.method != method) {
            continue;
        }
        std::smatch groups;
        // Routes are tried in order, so between an exact path and a pattern that both match, the
        // one added first wins.
        if (!route.pattern && route.path == request.path) {
            request.route = route.label;
            return &route;
        }
        if (route.pattern && std::regex_match(request.path, groups, *route.pattern)) {
            // matches[0] is the whole path, then one entry per group.
            request.matches.assign(groups.begin(), groups.end());
            request.route = route.label;
            return &route;
        }
    }
    return nullptr;
}

HttpResponse HttpRouter::finished(const HttpRequest& request, HttpResponse response) const {
    // The error page fills only a body that is still empty, so a handler's own error body is kept;
    // a bare 404 from run() gets the page.
    if (response.status >= 400 && response.content().empty() && errorPage_) {
        errorPage_(request, response);
    }
    if (finish_) {
        finish_(response);
    }
    return response;
}

}  // namespace matgo
