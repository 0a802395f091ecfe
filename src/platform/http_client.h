// HTTP as the game uses it: one POST at a time to the game server, waited for, with a time-out.
// Cookies a server sets are kept for that server (scheme, host and port) and sent back with every
// later request to it, so the session the login opens carries the reports that follow.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace matgo {

struct HttpReply {
    int status = 0;
    std::string body;
};

class HttpClient {
  public:
    virtual ~HttpClient() = default;
    // Nothing when the request could not be sent or no reply came within the time-out. Addresses
    // may be http or https; https verifies the server's certificate.
    virtual std::optional<HttpReply> post(std::string_view address, std::string_view body,
                                          std::string_view contentType, int timeoutSeconds) = 0;
};

}  // namespace matgo
