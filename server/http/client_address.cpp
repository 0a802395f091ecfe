/*
 * Works out a request's client address from its connection's peer and its X-Forwarded-For header,
 * and parses the operator's list of trusted proxies. Both go through one spelling produced by
 * inet_pton and inet_ntop. As a result, a peer and a list entry match even when written
 * differently, such as "0:0:0:0:0:0:0:1" and "::1".
 */
#include "http/client_address.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>

namespace matgo {

namespace {

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The address in the form the service prints it ("::1", not "0:0::1"), or nothing.
std::optional<std::string> canonical(std::string_view text) {
    const std::string address(trimmed(text));
    std::array<unsigned char, 16> bytes{};
    std::array<char, INET6_ADDRSTRLEN> spelled{};
    // Tried as IPv4, then as IPv6; a text parses under at most one of them, and inet_ntop writes
    // it back in its standard form.
    for (const int family : {AF_INET, AF_INET6}) {
        if (inet_pton(family, address.c_str(), bytes.data()) == 1 &&
            inet_ntop(family, bytes.data(), spelled.data(), spelled.size()) != nullptr) {
            return std::string(spelled.data());
        }
    }
    return std::nullopt;
}

}  // namespace

std::string ClientAddress_Of(const std::string& peer, std::string_view forwardedFor,
                             const std::vector<std::string>& trustedProxies) {
    const std::optional<std::string> peerAddress = canonical(peer);
    // A peer that does not parse, or is not in the list, is returned exactly as given, whatever
    // the header says.
    if (!peerAddress || std::find(trustedProxies.begin(), trustedProxies.end(), *peerAddress) ==
                            trustedProxies.end()) {
        return peer;
    }
    const auto comma = forwardedFor.rfind(',');
    const std::string_view last =
        comma == std::string_view::npos ? forwardedFor : forwardedFor.substr(comma + 1);
    return canonical(last).value_or(peer);
}

std::optional<std::vector<std::string>> ClientAddress_ParseList(std::string_view text) {
    std::vector<std::string> addresses;
    while (true) {
        const auto comma = text.find(',');
        const std::optional<std::string> address = canonical(text.substr(0, comma));
        if (!address) {
            return std::nullopt;
        }
        addresses.push_back(*address);
        if (comma == std::string_view::npos) {
            return addresses;
        }
        text.remove_prefix(comma + 1);
    }
}

}  // namespace matgo
