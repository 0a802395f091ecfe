// The address a request comes from. Behind a reverse proxy every connection comes from the proxy,
// and the limits kept per address (sign-ups, wrong passwords) would then count all players as
// one. The operator names the proxies he trusts; for a connection from one of them the client is
// the last address in X-Forwarded-For, the one that proxy added itself. Earlier entries come from
// the client and prove nothing, and a connection from anywhere else cannot choose its address.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace matgo {

// The client's address: the peer itself, or for a trusted peer the last X-Forwarded-For entry
// when that is an IP address.
std::string ClientAddress_Of(const std::string& peer, std::string_view forwardedFor,
                             const std::vector<std::string>& trustedProxies);

// A comma-separated list of IPv4 or IPv6 addresses in their canonical spelling, or nothing when
// an entry is not an address.
std::optional<std::vector<std::string>> ClientAddress_ParseList(std::string_view text);

}  // namespace matgo
