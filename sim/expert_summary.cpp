/*
 * Turns the expert's per-decision timings and totals into summary figures, printed either as JSON
 * fields or as an aligned text table; both outputs go through the same figuresOf.
 */
#include "sim/expert_summary.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace matgo::sim {

namespace {

struct Figures {
    std::size_t decisions = 0;
    double p50 = 0;
    double p95 = 0;
    double max = 0;
    double rollouts = 0;
    double deals = 0;
};

double percentile(const std::vector<std::uint32_t>& sorted, double share) {
    // Takes the sample at floor(share × (n − 1)) with no interpolation: of 20 timings, 0.95 gives
    // index 18, the 19th smallest. Timings are in microseconds and come back as milliseconds.
    const auto index = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1));
    return static_cast<double>(sorted[index]) / 1000.0;
}

Figures figuresOf(const ExpertStats& stats) {
    Figures figures;
    std::vector<std::uint32_t> sorted = stats.decisionMicros;
    figures.decisions = sorted.size();
    // With no decisions every figure stays 0, which also keeps size() − 1 from wrapping in
    // percentile.
    if (sorted.empty()) {
        return figures;
    }
    std::sort(sorted.begin(), sorted.end());
    figures.p50 = percentile(sorted, 0.50);
    figures.p95 = percentile(sorted, 0.95);
    figures.max = static_cast<double>(sorted.back()) / 1000.0;
    // Averages over the decisions: 500 rollouts over 10 decisions give 50.0.
    figures.rollouts = static_cast<double>(stats.rollouts) / static_cast<double>(sorted.size());
    figures.deals = static_cast<double>(stats.deals) / static_cast<double>(sorted.size());
    return figures;
}

}  // namespace

std::string ExpertStats_JsonFields(const ExpertStats& stats) {
    const Figures f = figuresOf(stats);
    char text[320];
    // The leading comma lets the caller insert this text just before the closing brace of an
    // existing JSON object.
    std::snprintf(text, sizeof text,
                  ",\"expert_decisions\":%zu,\"decision_ms_p50\":%.2f,\"decision_ms_p95\":%.2f,"
                  "\"decision_ms_max\":%.2f,\"rollouts_per_decision\":%.1f,"
                  "\"deals_per_decision\":%.1f",
                  f.decisions, f.p50, f.p95, f.max, f.rollouts, f.deals);
    return text;
}

std::string ExpertStats_Text(const ExpertStats& stats) {
    const Figures f = figuresOf(stats);
    // Each name is left-aligned in 22 columns, matching the tally's text so the two tables line
    // up.
    char text[400];
    std::snprintf(text, sizeof text,
                  "%-22s %zu\n%-22s %.2f\n%-22s %.2f\n%-22s %.2f\n%-22s %.1f\n%-22s %.1f\n",
                  "expert_decisions", f.decisions, "decision_ms_p50", f.p50, "decision_ms_p95",
                  f.p95, "decision_ms_max", f.max, "rollouts_per_decision", f.rollouts,
                  "deals_per_decision", f.deals);
    return text;
}

}  // namespace matgo::sim
