// matgo-sim: plays Matgo hands on virtual time without a window, checking the game's invariants
// after every hand, or traces one hand from a given deal.
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "engine/hand_start.h"
#include "sim/options.h"
#include "sim/runner.h"
#include "sim/session.h"
#include "sim/trace.h"

namespace {

using namespace matgo;
using namespace matgo::sim;

int traceOneHand(const Options& options) {
    const int cardCount = 48 + options.servicePi;
    if (!DealOrder_IsValid(*options.deal, cardCount)) {
        std::cerr << "matgo-sim: the deal order must hold each card 00.." << (cardCount - 1)
                  << " exactly once, two digits per card (" << 2 * cardCount
                  << " digits for --service-pi " << options.servicePi << ")\n";
        return 2;
    }
    TraceWriter trace(std::cout);
    Session session({options.seed, options.servicePi, options.stake, options.user}, &trace);
    const HandResult result =
        session.playHand(HandScript{*options.deal, options.computerFirst, options.mission});
    trace.finish(session.game());
    for (const auto& violation : result.violations) {
        std::cerr << "matgo-sim: invariant violated: " << violation << '\n';
    }
    return result.violations.empty() ? 0 : 1;
}

int playMany(const Options& options) {
    const auto started = std::chrono::steady_clock::now();
    const RunReport report = Run_Hands(options);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (options.json) {
        std::cout << Tally_Json(report.tally, options.seed, seconds) << '\n';
    } else {
        std::cout << Tally_Text(report.tally, options.seed, seconds);
    }
    for (const auto& violation : report.violations) {
        std::cerr << "matgo-sim: invariant violated: " << violation << '\n';
    }
    return report.tally.invariantViolations == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ParseResult parsed = ParseOptions(arguments);
    if (!parsed.options) {
        std::cerr << "matgo-sim: " << parsed.error << '\n' << Usage();
        return 2;
    }
    return parsed.options->deal ? traceOneHand(*parsed.options) : playMany(*parsed.options);
}
