// The game's HTTP client without a window toolkit, over cpp-httplib: one kept-alive connection
// per server, the time-out applied to connecting, sending and waiting for the reply alike, and a
// cookie jar per server. https addresses verify the server's certificate against the system's
// trusted authorities.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/http_client.h"

namespace httplib {
class Client;
}

namespace matgo {

class HttplibHttpClient final : public HttpClient {
  public:
    HttplibHttpClient();
    ~HttplibHttpClient() override;
    HttplibHttpClient(const HttplibHttpClient&) = delete;
    HttplibHttpClient& operator=(const HttplibHttpClient&) = delete;

    std::optional<HttpReply> post(std::string_view address, std::string_view body,
                                  std::string_view contentType, int timeoutSeconds) override;

  private:
    using Cookies = std::map<std::string, std::string>;

    httplib::Client* clientFor(const std::string& origin);

    std::map<std::string, std::unique_ptr<httplib::Client>> clients_;
    std::map<std::string, Cookies> cookies_;  // by origin
};

}  // namespace matgo
