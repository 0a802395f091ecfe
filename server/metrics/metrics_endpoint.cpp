/*
 * Builds a prometheus-cpp Exposer on a loopback address and learns the port it bound. The host is
 * checked again in the member initializer, so a non-loopback host throws before the Exposer binds
 * anything. The registry is then registered, and the first listening port is kept.
 */
#include "metrics/metrics_endpoint.h"

#include <boost/asio/ip/address.hpp>

#include <stdexcept>

namespace matgo {

namespace {

// Scrapes are rare and small: one thread answers them.
constexpr std::size_t kScrapeThreads = 1;

std::string checkedAddress(const std::string& host, int port) {
    if (!MetricsEndpoint_IsLoopback(host)) {
        throw std::runtime_error(
            "--metrics-listen takes a loopback address (127.0.0.1, [::1]), not " + host);
    }
    // The host passed the loopback check, so a colon can only mean an IPv6 literal, which needs
    // brackets: "::1" with 9631 gives "[::1]:9631".
    const bool v6 = host.find(':') != std::string::npos;
    return (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

}  // namespace

MetricsEndpoint::MetricsEndpoint(const std::string& host, int port,
                                 const std::shared_ptr<prometheus::Registry>& registry)
    : exposer_(checkedAddress(host, port), kScrapeThreads) {
    exposer_.RegisterCollectable(registry);
    const std::vector<int> ports = exposer_.GetListeningPorts();
    if (ports.empty()) {
        throw std::runtime_error("the metrics address is not listening");
    }
    port_ = ports.front();
}

bool MetricsEndpoint_IsLoopback(const std::string& host) {
    boost::system::error_code error;
    const boost::asio::ip::address address = boost::asio::ip::make_address(host, error);
    // make_address fails on a name such as "localhost", so names count as not loopback.
    return !error && address.is_loopback();
}

}  // namespace matgo
