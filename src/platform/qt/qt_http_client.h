// The game's HTTP client in the window. The request itself runs on a worker thread with the
// toolkit-free client (one kept-alive connection and one cookie jar per server, the time-out on
// connecting, sending and each wait for the reply, https certificates verified), while the
// user-interface thread waits for it in a nested event loop: the windows keep painting, but the
// game is held meanwhile (no user input, no game timer, no posted task; timers that fell due
// fire once afterwards).
#pragma once

#include <mutex>

#include "platform/http/httplib_http_client.h"
#include "platform/http_client.h"

namespace matgo {

class QtEventLoop;

class QtHttpClient final : public HttpClient {
  public:
    explicit QtHttpClient(QtEventLoop& loop) : loop_(loop) {}

    std::optional<HttpReply> post(std::string_view address, std::string_view body,
                                  std::string_view contentType, int timeoutSeconds) override;

  private:
    QtEventLoop& loop_;
    // One request at a time uses the connections and cookies, also when a window asks for one
    // while another is in flight.
    std::mutex clientInUse_;
    HttplibHttpClient client_;
};

}  // namespace matgo
