// Which handler answers a request, and what every reply gets on its way out: the service sets
// a screen that may answer a request from its head alone (before its body is read), a gate that
// may answer a whole request before its handler (on the handler's thread, so it may wait for the
// store), a page for errors that have none, a handler for failures, and headers for every reply.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "http/http_message.h"

namespace matgo {

using HttpHandler = std::function<void(const HttpRequest&, HttpResponse&)>;
// Passes a reply on; callable from any thread.
using HttpAnswer = std::function<void(HttpResponse)>;
// A handler that answers later, through the reply it is given: it runs on the thread that reads
// requests, so it only hands the request on and returns. One that throws has not answered and
// will not.
using HttpLaterHandler = std::function<void(const HttpRequest&, HttpAnswer)>;

class HttpRouter {
  public:
    // Returns true when it answered the request itself.
    using Screen = std::function<bool(const HttpRequest&, HttpResponse&)>;
    using FailureHandler =
        std::function<void(const HttpRequest&, HttpResponse&, std::exception_ptr)>;
    using ErrorPage = std::function<void(const HttpRequest&, HttpResponse&)>;
    using Finish = std::function<void(HttpResponse&)>;

    // GET routes answer HEAD too. A path matches exactly; a pattern (ECMAScript) matches the
    // whole path, and its groups reach the handler as the request's matches.
    void get(std::string path, HttpHandler handler);
    void post(std::string path, HttpHandler handler);
    void getMatching(const std::string& pattern, HttpHandler handler);
    void postLater(std::string path, HttpLaterHandler handler);

    // The screen runs on the thread that reads requests: it must not wait for anything.
    void setScreen(Screen screen) { screen_ = std::move(screen); }
    // The gate runs before every ordinary route's handler, on a worker thread.
    void setGate(Screen gate) { gate_ = std::move(gate); }
    void setFailureHandler(FailureHandler handler) { failure_ = std::move(handler); }
    // Fills in the body of a reply of status 400 or more that has none.
    void setErrorPage(ErrorPage page) { errorPage_ = std::move(page); }
    void setFinish(Finish finish) { finish_ = std::move(finish); }

    // The screen's answer to a request of which only the head has been read, if it gives one.
    std::optional<HttpResponse> screen(const HttpRequest& request) const;
    // Runs the request's handler and passes its reply on (404 when none matches): an ordinary
    // handler, which may wait for the store, through `offload`, which runs it on another thread;
    // one that answers later at once.
    void dispatch(HttpRequest& request, HttpAnswer reply,
                  const std::function<void(std::function<void()>)>& offload) const;
    // A reply with the status and the error page alone, for requests refused by the front.
    HttpResponse refusal(const HttpRequest& request, int status) const;

  private:
    struct Route {
        std::string method;
        std::string path;
        std::string label;  // method and path, for the metrics
        std::optional<std::regex> pattern;
        HttpHandler handler;
        HttpLaterHandler later;
    };

    void add(std::string method, std::string path, std::optional<std::regex> pattern,
             HttpHandler handler, HttpLaterHandler later);
    const Route* find(HttpRequest& request) const;
    // The reply of an ordinary route, or 404 without one.
    HttpResponse run(const Route* route, HttpRequest& request) const;
    HttpResponse failed(const HttpRequest& request, std::exception_ptr failure) const;
    HttpResponse finished(const HttpRequest& request, HttpResponse response) const;

    std::vector<Route> routes_;
    Screen screen_;
    Screen gate_;
    FailureHandler failure_;
    ErrorPage errorPage_;
    Finish finish_;
};

}  // namespace matgo
