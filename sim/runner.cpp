/*
 * Splits a run into sessions of sessionHands hands and plays them on up to options.threads
 * threads, each thread taking the next session number from a shared atomic counter. Each session
 * writes only its own slot in the SessionWork vectors, so the workers need no lock. After every
 * thread has joined, the slots are merged in session order, so records and violations come out in
 * hand order whichever thread played each session.
 */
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

// Holds one result slot per session, indexed by session number; options and onHand are references
// to Run_Hands' arguments.
struct SessionWork {
    const Options& options;
    const std::function<void(std::uint64_t, const HandResult&)>& onHand;
    std::vector<Tally> tallies;
    std::vector<std::vector<std::string>> violations;
    std::vector<std::vector<std::string>> records;
    std::vector<ExpertStats> expert;
};

// Called before a Session is replaced and again after the session's last hand, so the counts of
// every Session used in the session are kept.
void keepSessionWork(SessionWork& work, std::uint64_t session, const Session& game) {
    work.tallies[session] += game.tally();
    if (const ExpertStats* stats = game.expertStats()) {
        work.expert[session] += *stats;
    }
}

void playSession(SessionWork& work, std::uint64_t session) {
    const Options& options = work.options;
    SessionConfig config = Session_Config(options, Session_Seed(options.seed, session));
    // Example: with 2500 hands in sessions of 1000, session 2 starts at hand 2000 and plays
    // min(1000, 500) = 500 hands.
    const std::uint64_t first = session * options.sessionHands;
    const std::uint64_t count = std::min(options.sessionHands, options.hands - first);
    auto game = std::make_unique<Session>(config);
    for (std::uint64_t i = 0; i < count; ++i) {
        const HandResult result = game->playHand();
        // With several threads, onHand is called from different sessions at the same time.
        if (work.onHand) {
            work.onHand(first + i, result);
        }
        if (config.record) {
            work.records[session].push_back(result.record);
        }
        for (const auto& violation : result.violations) {
            if (work.violations[session].size() < kViolationsKept) {
                work.violations[session].push_back("hand " + std::to_string(first + i) + ": " +
                                                   violation);
            }
        }
        if (!result.ended) {
            // A hand that never ended leaves the game in no state to go on from: sign in afresh.
            keepSessionWork(work, session, *game);
            // The new seed follows from the old one, so a rerun with the same seed signs in again
            // the same way.
            config.seed = Random(config.seed).next();
            game = std::make_unique<Session>(config);
        }
    }
    keepSessionWork(work, session, *game);
}

}  // namespace

SessionConfig Session_Config(const Options& options, std::uint64_t seed) {
    SessionConfig config{seed, options.servicePi, options.stake, options.user, std::nullopt};
    config.computer = options.computer;
    config.expert.rollouts = options.rollouts;
    config.expert.budgetMs = options.budgetMs;
    // The sessions' threads share the processors with the searches' own.
    const unsigned processors = std::max(1U, std::thread::hardware_concurrency());
    // Example: with 8 processors and 3 session threads, each search gets 8 / 3 = 2 threads; it
    // gets at least 1 when there are more session threads than processors.
    config.expert.threads = static_cast<int>(
        std::max(1U, processors / static_cast<unsigned>(std::max(1, options.threads))));
    config.record = options.record.has_value();
    return config;
}

std::uint64_t Session_Seed(std::uint64_t runSeed, std::uint64_t session) {
    // A session's hands depend only on the run seed and the session number, not on which thread
    // plays them.
    Random mix(runSeed ^ (session * 0xD1B54A32D192ED03ULL));
    return mix.next();
}

RunReport Run_Hands(const Options& options,
                    const std::function<void(std::uint64_t, const HandResult&)>& onHand) {
    // This is ceiling division: 2500 hands in sessions of 1000 give 3 sessions.
    const std::uint64_t sessions =
        (options.hands + options.sessionHands - 1) / options.sessionHands;
    SessionWork work{options,
                     onHand,
                     std::vector<Tally>(sessions),
                     std::vector<std::vector<std::string>>(sessions),
                     std::vector<std::vector<std::string>>(sessions),
                     std::vector<ExpertStats>(sessions)};
    std::atomic<std::uint64_t> next{0};
    const auto worker = [&] {
        // Because of next++, each session number goes to exactly one worker.
        for (std::uint64_t s = next++; s < sessions; s = next++) {
            playSession(work, s);
        }
    };
    // The calling thread also works, so threads - 1 extra threads start; the cap means no thread
    // starts with no session to take.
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
        report.expert += work.expert[s];
        for (auto& record : work.records[s]) {
            report.records.push_back(std::move(record));
        }
        for (auto& violation : work.violations[s]) {
            // Only the first kViolationsKept messages are kept, in session order, so later
            // sessions' messages are dropped first.
            if (report.violations.size() < kViolationsKept) {
                report.violations.push_back(std::move(violation));
            }
        }
    }
    return report;
}

}  // namespace matgo::sim
