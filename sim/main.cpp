// matgo-sim: plays Matgo hands on virtual time without a window, checking the game's invariants
// after every hand, or traces one hand from a given deal.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/deck.h"
#include "records/record_file.h"
#include "sim/expert_summary.h"
#include "sim/options.h"
#include "sim/replay_run.h"
#include "sim/runner.h"
#include "sim/session.h"
#include "sim/trace.h"

namespace {

using namespace matgo;
using namespace matgo::sim;

// Truncates the file and writes all records at once. A failed open or write leaves the stream
// failed, so the check after flush catches it as well as a failed flush.
bool writeRecords(const std::string& path, const std::vector<std::string>& records) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const std::string contents = RecordFile_Write(records);
    file.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    if (!file.flush()) {
        std::cerr << "matgo-sim: could not write the records to " << path << '\n';
        return false;
    }
    return true;
}

int replayRecords(const Options& options) {
    std::string contents;
    // "-" reads the records from standard input instead of a file.
    if (*options.replay == "-") {
        contents.assign(std::istreambuf_iterator<char>(std::cin), {});
    } else {
        std::ifstream file(*options.replay, std::ios::binary);
        if (!file) {
            std::cerr << "matgo-sim: cannot read " << *options.replay << '\n';
            // 2 is the usage's status for an unreadable record file.
            return 2;
        }
        contents.assign(std::istreambuf_iterator<char>(file), {});
    }
    // Replay_Records decides the exit status itself.
    return Replay_Records(contents, options.json, std::cout, std::cerr);
}

int traceOneHand(const Options& options) {
    // Each deal holds 48 cards plus the service pi: --service-pi 2 gives 50 cards, so the order
    // must be 100 digits.
    const int cardCount = 48 + options.servicePi;
    if (!DealOrder_IsValid(*options.deal, cardCount)) {
        std::cerr << "matgo-sim: the deal order must hold each card 00.." << (cardCount - 1)
                  << " exactly once, two digits per card (" << 2 * cardCount
                  << " digits for --service-pi " << options.servicePi << ")\n";
        return 2;
    }
    TraceWriter trace(std::cout);
    Session session(Session_Config(options, options.seed), &trace);
    const HandResult result =
        session.playHand(HandScript{*options.deal, options.computerFirst, options.mission});
    trace.finish(session.game());
    for (const auto& violation : result.violations) {
        std::cerr << "matgo-sim: invariant violated: " << violation << '\n';
    }
    // The record is written even when invariants were violated; a failed write makes the status 1.
    if (options.record && !writeRecords(*options.record, {result.record})) {
        return 1;
    }
    return result.violations.empty() ? 0 : 1;
}

// One sign-in at the service, every hand reported to it, the exit reported at the end.
int playOnline(const Options& options) {
    std::string password;
    // ParseOptions requires --password-stdin with --online, so the password is the first line of
    // standard input.
    std::getline(std::cin, password);
    SessionConfig config = Session_Config(options, options.seed);
    config.online = OnlineAccount{*options.online, options.name, password};
    const auto started = std::chrono::steady_clock::now();
    Session session(config);
    // After construction, a non-empty signInProblem means the sign-in failed, and no hand is
    // played.
    if (!session.signInProblem().empty()) {
        std::cerr << "matgo-sim: could not sign in at " << *options.online << ": "
                  << session.signInProblem() << '\n';
        return 1;
    }
    // Counted requests are the login, one for each hand that ended, and the leave: 10 hands that
    // all end make 12.
    std::uint64_t requests = 1;  // the login
    std::vector<std::string> violations;
    for (std::uint64_t hand = 0; hand < options.hands; ++hand) {
        const HandResult result = session.playHand();
        requests += result.ended ? 1 : 0;
        for (const auto& violation : result.violations) {
            violations.push_back("hand " + std::to_string(hand) + ": " + violation);
        }
        // An exhausted balance ends the run without being a violation, so the run still exits 0
        // when no invariant failed.
        if (result.balanceExhausted) {
            std::cerr << "matgo-sim: the balance of " << options.name
                      << " no longer covers a hand at stake " << options.stake << " after " << hand
                      << " hands: the game sent the player to the top-up page and closed\n";
            break;
        }
        // A hand that did not end stops the loop and is not counted as a request.
        if (!result.ended) {
            break;
        }
    }
    session.leave();
    ++requests;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Zero elapsed time reports 0 rather than dividing by it.
    const double perSecond = seconds > 0 ? static_cast<double>(requests) / seconds : 0.0;
    std::string summary = options.json ? Tally_Json(session.tally(), options.seed, seconds)
                                       : Tally_Text(session.tally(), options.seed, seconds);
    char figures[96];
    if (options.json) {
        summary.pop_back();  // the closing brace
        // The text ends with the brace that pop_back removed, so the object is closed again after
        // the two added fields.
        std::snprintf(figures, sizeof figures, ",\"requests\":%llu,\"requests_per_second\":%.1f}",
                      static_cast<unsigned long long>(requests), perSecond);
    } else {
        std::snprintf(figures, sizeof figures, "%-22s %llu\n%-22s %.1f\n", "requests",
                      static_cast<unsigned long long>(requests), "requests_per_second", perSecond);
    }
    std::cout << summary << figures << (options.json ? "\n" : "");
    // Only the first kViolationsKept violations are printed, though any violation still makes the
    // status 1.
    for (std::size_t i = 0; i < violations.size() && i < kViolationsKept; ++i) {
        std::cerr << "matgo-sim: invariant violated: " << violations[i] << '\n';
    }
    return violations.empty() ? 0 : 1;
}

int playMany(const Options& options) {
    const auto started = std::chrono::steady_clock::now();
    const RunReport report = Run_Hands(options);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const bool expert =
        options.computer == ComputerLevel::Expert || options.user == UserMode::Expert;
    if (options.json) {
        std::string json = Tally_Json(report.tally, options.seed, seconds);
        if (expert) {
            // Inserted before the last character, the JSON object's closing brace.
            json.insert(json.size() - 1, ExpertStats_JsonFields(report.expert));
        }
        std::cout << json << '\n';
    } else {
        std::cout << Tally_Text(report.tally, options.seed, seconds)
                  << (expert ? ExpertStats_Text(report.expert) : std::string());
    }
    if (options.record && !writeRecords(*options.record, report.records)) {
        return 1;
    }
    for (const auto& violation : report.violations) {
        std::cerr << "matgo-sim: invariant violated: " << violation << '\n';
    }
    // The status follows the tally's count of violations, not the printed list.
    return report.tally.invariantViolations == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ParseResult parsed = ParseOptions(arguments);
    if (!parsed.options) {
        // A parse error prints the message and then the usage, with status 2.
        std::cerr << "matgo-sim: " << parsed.error << '\n' << Usage();
        return 2;
    }
    const Options& options = *parsed.options;
    if (options.help) {
        std::cout << Usage();
        return 0;
    }
    // Dispatch order is replay, then a traced deal, then online or the local batch; ParseOptions
    // has already refused the combinations of these that conflict.
    if (options.replay) {
        return replayRecords(options);
    }
    if (options.deal) {
        return traceOneHand(options);
    }
    return options.online ? playOnline(options) : playMany(options);
}
