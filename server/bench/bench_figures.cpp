/*
 * Turns one phase's figures into a single report line: it sorts the latencies, takes the rate as
 * their count over the phase's seconds, and picks each percentile by index into the sorted list.
 */
#include "bench_figures.h"

#include <algorithm>
#include <cstdio>

namespace matgo::bench {

namespace {

double percentile(const std::vector<double>& sorted, double share) {
    if (sorted.empty()) {
        return 0;
    }
    // The index is truncated: with 101 samples and share 0.99 it is 99; with a single sample every
    // percentile is that sample.
    const auto index = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1));
    return sorted[index];
}

}  // namespace

std::string Figures_Line(PhaseFigures figures) {
    std::sort(figures.latenciesMs.begin(), figures.latenciesMs.end());
    const auto& l = figures.latenciesMs;
    // A phase of zero seconds reports a rate of 0 instead of dividing by zero.
    const double perSecond =
        figures.seconds > 0 ? static_cast<double>(l.size()) / figures.seconds : 0;
    char line[256];
    std::snprintf(line, sizeof line,
                  "%-7s %7zu requests %9.1f/s   p50 %7.2f ms  p90 %7.2f ms  p99 %7.2f ms  "
                  "max %7.2f ms   failures %ld",
                  figures.name.c_str(), l.size(), perSecond, percentile(l, 0.50),
                  percentile(l, 0.90), percentile(l, 0.99), l.empty() ? 0.0 : l.back(),
                  figures.failures);
    return line;
}

}  // namespace matgo::bench
