// The service's metrics in the Prometheus text format (prometheus-cpp): requests by route and
// status with their times, open connections, refusals by reason, logins by outcome, sign-ups,
// result batches with their size and commit time, and requests failed on the store. Served by
// MetricsEndpoint on a loopback address of its own, never on the public one.
//
// Every count is an atomic addition, found once per label set and then kept: the paths that
// answer requests take a short lock to find it and none while they add.
#pragma once

#include <prometheus/counter.h>
#include <prometheus/family.h>
#include <prometheus/gauge.h>
#include <prometheus/histogram.h>
#include <prometheus/registry.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/service_events.h"

namespace matgo {

class ServiceMetrics final : public ServiceEvents {
  public:
    ServiceMetrics();

    void answered(std::string_view route, int status, Duration took) override;
    void connectionOpened() override;
    void connectionClosed() override;
    void refused(std::string_view reason) override;
    void loggedIn(std::string_view outcome) override;
    void signedUp() override;
    void resultBatch(std::size_t reports, Duration commit) override;
    void storeFailed(std::string_view request) override;

    const std::shared_ptr<prometheus::Registry>& registry() const { return registry_; }

  private:
    // Text keys looked up without a copy of the text.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    template <typename Value>
    using ByText = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

    struct Route {
        prometheus::Histogram* seconds = nullptr;
        std::map<int, prometheus::Counter*> byStatus;
    };

    // The counter of the family with the one label set to the value, made at its first use.
    prometheus::Counter& counterOf(prometheus::Family<prometheus::Counter>& family,
                                   ByText<prometheus::Counter*>& known, const char* label,
                                   std::string_view value);

    std::shared_ptr<prometheus::Registry> registry_;
    prometheus::Family<prometheus::Counter>& requests_;
    prometheus::Family<prometheus::Histogram>& requestSeconds_;
    prometheus::Gauge& openConnections_;
    prometheus::Family<prometheus::Counter>& refusals_;
    prometheus::Family<prometheus::Counter>& logins_;
    prometheus::Counter& signUps_;
    prometheus::Histogram& batchReports_;
    prometheus::Histogram& commitSeconds_;
    prometheus::Family<prometheus::Counter>& storeErrors_;

    std::mutex mutex_;
    ByText<Route> routes_;
    ByText<prometheus::Counter*> refusalsKnown_;
    ByText<prometheus::Counter*> loginsKnown_;
    ByText<prometheus::Counter*> storeErrorsKnown_;
};

}  // namespace matgo
