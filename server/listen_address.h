// The address the service listens on: "HOST:PORT", "[IPv6]:PORT"; port 0 takes a free one.
#pragma once

#include <optional>
#include <string>

namespace matgo {

struct ListenAddress {
    std::string host;
    int port = 0;
};

std::optional<ListenAddress> ListenAddress_Parse(const std::string& text);

}  // namespace matgo
