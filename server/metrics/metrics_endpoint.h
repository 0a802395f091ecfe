// The metrics' own listen address: the Prometheus text at /metrics, on loopback only. Whoever
// can reach it learns the service's traffic, so it never listens where players could reach it;
// a monitoring agent on the same machine (or a tunnel to it) reads it.
#pragma once

#include <prometheus/exposer.h>
#include <prometheus/registry.h>

#include <memory>
#include <string>

namespace matgo {

class MetricsEndpoint {
  public:
    // Serves the registry's metrics on the host (an address) and port; port 0 takes a free one.
    // Throws std::runtime_error when the host is not a loopback address or cannot be bound.
    MetricsEndpoint(const std::string& host, int port,
                    const std::shared_ptr<prometheus::Registry>& registry);

    int port() const { return port_; }

  private:
    prometheus::Exposer exposer_;
    int port_ = 0;
};

// Whether the host is a loopback address written as an address (127.0.0.0/8, ::1), not a name.
bool MetricsEndpoint_IsLoopback(const std::string& host);

}  // namespace matgo
