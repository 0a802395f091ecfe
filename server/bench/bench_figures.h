// The figures of one benchmark phase: requests per second and latency percentiles.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace matgo::bench {

struct PhaseFigures {
    std::string name;
    double seconds = 0;
    std::vector<double> latenciesMs;  // of the answered requests
    long failures = 0;                // requests without the expected answer
};

// "login    1234 requests  456.7/s  p50 1.2 ms  p90 ...  p99 ...  max ...  failures 0"
std::string Figures_Line(PhaseFigures figures);

}  // namespace matgo::bench
