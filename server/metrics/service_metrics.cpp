/*
 * Implements ServiceEvents by counting into a prometheus-cpp registry that the object owns and
 * MetricsEndpoint serves. Unlabelled metrics are single children added in the constructor and
 * updated directly. Labelled ones are looked up by text under mutex_, created at first sight, and
 * their pointers cached; the update itself happens after the lock is released. registry_ is
 * declared first in the class, so it exists before the families register into it.
 */
#include "metrics/service_metrics.h"

#include <chrono>

namespace matgo {

namespace {

using prometheus::Histogram;

// From a static file's fraction of a millisecond to a login's hash under load.
const Histogram::BucketBoundaries kRequestSeconds = {
    0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05, 0.1, 0.25, 0.5, 1, 2.5, 5, 10};
// A batch holds at most 128 reports (game/game_requests.cpp).
const Histogram::BucketBoundaries kBatchReports = {1, 2, 4, 8, 16, 32, 64, 128};
// A durable commit takes a few milliseconds; a batch waiting on locks far longer.
const Histogram::BucketBoundaries kCommitSeconds = {0.001, 0.0025, 0.005, 0.01, 0.025,
                                                    0.05,  0.1,    0.25,  0.5,  1};

// Converts any duration to floating seconds, the unit every time histogram here uses: 1500
// microseconds gives 0.0015.
double seconds(ServiceEvents::Duration duration) {
    return std::chrono::duration<double>(duration).count();
}

}  // namespace

ServiceMetrics::ServiceMetrics()
    : registry_(std::make_shared<prometheus::Registry>()),
      requests_(prometheus::BuildCounter()
                    .Name("matgo_http_requests_total")
                    .Help("Requests answered, by route (method and path) and status")
                    .Register(*registry_)),
      requestSeconds_(prometheus::BuildHistogram()
                          .Name("matgo_http_request_seconds")
                          .Help("Time from a request read whole to its reply, by route")
                          .Register(*registry_)),
      openConnections_(prometheus::BuildGauge()
                           .Name("matgo_http_open_connections")
                           .Help("Client connections open now")
                           .Register(*registry_)
                           .Add({})),
      refusals_(prometheus::BuildCounter()
                    .Name("matgo_refused_requests_total")
                    .Help("Requests turned away before or instead of being handled, by reason")
                    .Register(*registry_)),
      logins_(prometheus::BuildCounter()
                  .Name("matgo_logins_total")
                  .Help("The game's logins, by outcome")
                  .Register(*registry_)),
      signUps_(prometheus::BuildCounter()
                   .Name("matgo_signups_total")
                   .Help("Accounts created on the sign-up page")
                   .Register(*registry_)
                   .Add({})),
      batchReports_(prometheus::BuildHistogram()
                        .Name("matgo_result_batch_reports")
                        .Help("Result reports committed together in one transaction")
                        .Register(*registry_)
                        .Add({}, kBatchReports)),
      commitSeconds_(prometheus::BuildHistogram()
                         .Name("matgo_result_batch_seconds")
                         .Help("Time to book and commit a batch of result reports")
                         .Register(*registry_)
                         .Add({}, kCommitSeconds)),
      storeErrors_(prometheus::BuildCounter()
                       .Name("matgo_store_errors_total")
                       .Help("Requests failed on an error of the store, by request")
                       .Register(*registry_)) {}

// Finds or makes, under the lock, the route's entry: one histogram labelled by route, and one
// counter per status labelled by route and status. The first GET of a route answered 200 makes
// both; a later 404 on it adds only a counter. The string_view key is looked up without a copy,
// and text is copied only when a child is made.
void ServiceMetrics::answered(std::string_view route, int status, Duration took) {
    prometheus::Counter* requests = nullptr;
    prometheus::Histogram* time = nullptr;
    {
        const std::lock_guard lock(mutex_);
        auto found = routes_.find(route);
        if (found == routes_.end()) {
            found = routes_.emplace(std::string(route), Route{}).first;
            found->second.seconds =
                &requestSeconds_.Add({{"route", std::string(route)}}, kRequestSeconds);
        }
        // operator[] inserts a null pointer for a status not seen before, which the check below
        // replaces.
        prometheus::Counter*& byStatus = found->second.byStatus[status];
        if (byStatus == nullptr) {
            byStatus =
                &requests_.Add({{"route", std::string(route)}, {"status", std::to_string(status)}});
        }
        requests = byStatus;
        time = found->second.seconds;
    }
    // The pointers were copied out, so the increment and the observation run outside the lock.
    requests->Increment();
    time->Observe(seconds(took));
}

void ServiceMetrics::connectionOpened() {
    openConnections_.Increment();
}

void ServiceMetrics::connectionClosed() {
    openConnections_.Decrement();
}

// The same find-or-make as in answered, for families with one label. The counter returned is
// incremented by the caller after the lock is released.
prometheus::Counter& ServiceMetrics::counterOf(prometheus::Family<prometheus::Counter>& family,
                                               ByText<prometheus::Counter*>& known,
                                               const char* label, std::string_view value) {
    const std::lock_guard lock(mutex_);
    auto found = known.find(value);
    if (found == known.end()) {
        found = known.emplace(std::string(value), &family.Add({{label, std::string(value)}})).first;
    }
    return *found->second;
}

void ServiceMetrics::refused(std::string_view reason) {
    counterOf(refusals_, refusalsKnown_, "reason", reason).Increment();
}

void ServiceMetrics::loggedIn(std::string_view outcome) {
    counterOf(logins_, loginsKnown_, "outcome", outcome).Increment();
}

void ServiceMetrics::signedUp() {
    signUps_.Increment();
}

// Both histograms were made in the constructor, so no lock is taken. 5 reports falls in the bucket
// bounded by 8, and any count above 128 lands only in +Inf.
void ServiceMetrics::resultBatch(std::size_t reports, Duration commit) {
    batchReports_.Observe(static_cast<double>(reports));
    commitSeconds_.Observe(seconds(commit));
}

void ServiceMetrics::storeFailed(std::string_view request) {
    counterOf(storeErrors_, storeErrorsKnown_, "request", request).Increment();
}

}  // namespace matgo
