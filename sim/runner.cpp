#include "sim/runner.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/random.h"

namespace matgo::sim {

namespace {

struct SessionWork {
    const Options& options;
    const std::function<void(std::uint64_t, const HandResult&)>& onHand;
    std::vector<Tally> tallies;
    std::vector<std::vector<std::string>> violations;
};

void playSession(SessionWork& work, std::uint64_t session) {
    const Options& options = work.options;
    SessionConfig config{Session_Seed(options.seed, session), options.servicePi, options.stake,
                         options.user, std::nullopt};
    const std::uint64_t first = session * options.sessionHands;
    const std::uint64_t count = std::min(options.sessionHands, options.hands - first);
    Tally done;
    auto game = std::make_unique<Session>(config);
    for (std::uint64_t i = 0; i < count; ++i) {
        const HandResult result = game->playHand();
        if (work.onHand) {
            work.onHand(first + i, result);
        }
        for (const auto& violation : result.violations) {
            if (work.violations[session].size() < kViolationsKept) {
                work.violations[session].push_back("hand " + std::to_string(first + i) + ": " +
                                                   violation);
            }
        }
        if (!result.ended) {
            // A hand that never ended leaves the game in no state to go on from: sign in afresh.
            done += game->tally();
            config.seed = Random(config.seed).next();
            game = std::make_unique<Session>(config);
        }
    }
    done += game->tally();
    work.tallies[session] = done;
}

}  // namespace

std::uint64_t Session_Seed(std::uint64_t runSeed, std::uint64_t session) {
    Random mix(runSeed ^ (session * 0xD1B54A32D192ED03ULL));
    return mix.next();
}

RunReport Run_Hands(const Options& options,
                    const std::function<void(std::uint64_t, const HandResult&)>& onHand) {
    const std::uint64_t sessions =
        (options.hands + options.sessionHands - 1) / options.sessionHands;
    SessionWork work{options, onHand, std::vector<Tally>(sessions),
                     std::vector<std::vector<std::string>>(sessions)};
    std::atomic<std::uint64_t> next{0};
    const auto worker = [&] {
        for (std::uint64_t s = next++; s < sessions; s = next++) {
            playSession(work, s);
        }
    };
    const auto threads =
        std::min<std::uint64_t>(static_cast<std::uint64_t>(options.threads), sessions);
    std::vector<std::thread> pool;
    for (std::uint64_t t = 1; t < threads; ++t) {
        pool.emplace_back(worker);
    }
    worker();
    for (auto& thread : pool) {
        thread.join();
    }
    RunReport report;
    for (std::uint64_t s = 0; s < sessions; ++s) {
        report.tally += work.tallies[s];
        for (auto& violation : work.violations[s]) {
            if (report.violations.size() < kViolationsKept) {
                report.violations.push_back(std::move(violation));
            }
        }
    }
    return report;
}

}  // namespace matgo::sim
