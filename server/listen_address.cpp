/*
 * Splits "host:port" at the last colon and strips brackets from the host, so "[::1]:8080" gives
 * host "::1" and port 8080. ":80" is rejected because the host is empty, and "[]:80" because
 * nothing lies between the brackets.
 */
#include "listen_address.h"

#include <charconv>

namespace matgo {

std::optional<ListenAddress> ListenAddress_Parse(const std::string& text) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        return std::nullopt;
    }
    std::string host = text.substr(0, colon);
    if (host.front() == '[') {
        if (host.size() < 3 || host.back() != ']') {
            return std::nullopt;
        }
        host = host.substr(1, host.size() - 2);
    }
    const std::string port = text.substr(colon + 1);
    int value = -1;
    // The end check rejects trailing text such as "80x", and "-1" parses but fails the range test.
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    if (port.empty() || error != std::errc() || end != port.data() + port.size() || value < 0 ||
        value > 65535) {
        return std::nullopt;
    }
    return ListenAddress{host, value};
}

}  // namespace matgo
