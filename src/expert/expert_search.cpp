#include "expert/expert_search.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <optional>
#include <thread>

#include "opponent/robot_user.h"
#include "records/hand_outcome.h"
#include "records/record_replayer.h"

namespace matgo {

namespace {

using SteadyClock = std::chrono::steady_clock;

// A sampled deal that contradicts what was seen (the user would have had to shake, bomb or
// hold a chongtong) is drawn again, this many times at most.
constexpr int kDrawsPerDeal = 24;
constexpr std::int64_t kComputerStartMoney = 1000000;
// How sure the search must be before it leaves the rules' answer (see clearlyBetter).
constexpr double kConfidence = 1.0;

// The outcome of one sampled deal: the computer's money for every candidate, or nothing when
// no sample agreed with the hand so far.
struct DealResult {
    bool done = false;
    bool agreed = false;
    int rollouts = 0;
    std::vector<std::int64_t> money;
};

std::uint64_t dealSeed(std::uint64_t seed, std::uint64_t deal) {
    Random mix(seed ^ (deal * 0x9E3779B97F4A7C15ULL));
    return mix.next();
}

// What the hand brought the player the search decides for.
std::optional<std::int64_t> moneyWon(const Game& game, const HandRecord& setup, int seat) {
    const std::optional<std::int64_t> money = Money_Whole(game.Players[seat].Money);
    if (!money) {
        return std::nullopt;
    }
    return *money - (seat == kComputer ? kComputerStartMoney : setup.userBalance);
}

// Plays the hand from the deal with the decisions so far, then the candidate, then the rules.
// Nothing when the deal contradicts the hand so far.
std::optional<std::int64_t> rollout(HeadlessTable& table, const HandRecord& setup,
                                    const std::vector<Decision>& sofar, const Decision& candidate) {
    std::vector<Decision> forced = sofar;
    forced.push_back(candidate);
    RobotUser rules;
    RecordReplayer replayer(std::move(forced), RecordReplayer::TimeOuts::AtOnce, sofar.size(),
                            &rules);
    const bool ended = table.play(setup, replayer, [&] { return replayer.diverged(); });
    if (!ended || replayer.diverged() || !replayer.complete()) {
        return std::nullopt;
    }
    return moneyWon(table.game(), setup, candidate.player);
}

// One sampled deal played for every candidate. A deal left unfinished when the search stops
// (its budget spent, or cancelled) counts for nothing.
template <typename Stopped>
DealResult playDeal(HeadlessTable& table, const ExpertQuestion& question,
                    const std::vector<Decision>& candidates, std::uint64_t deal,
                    const Stopped& stopped) {
    Random random(dealSeed(question.seed, deal));
    HandRecord setup = question.hand;
    DealResult result;
    for (int draw = 0; draw < kDrawsPerDeal && !stopped(); ++draw) {
        setup.dealOrder = Deal_Determinize(question.hand.dealOrder, question.unseen, random);
        ++result.rollouts;
        const std::optional<std::int64_t> first =
            rollout(table, setup, question.hand.decisions, candidates.front());
        if (!first) {
            continue;
        }
        result.agreed = true;
        result.money.push_back(*first);
        for (std::size_t c = 1; c < candidates.size(); ++c) {
            if (stopped()) {
                return result;
            }
            ++result.rollouts;
            const std::optional<std::int64_t> money =
                rollout(table, setup, question.hand.decisions, candidates[c]);
            result.money.push_back(money.value_or(0));
        }
        result.done = true;
        return result;
    }
    result.done = !stopped();
    return result;
}

// The rules' answer goes first, so that it wins the ties.
std::vector<Decision> ordered(const DecisionPoint& point) {
    std::vector<Decision> candidates = Expert_Candidates(point);
    if (!point.ruled) {
        return candidates;
    }
    const auto ruled = std::find_if(candidates.begin(), candidates.end(), [&](const Decision& c) {
        return c.kind == point.ruled->kind && c.value == point.ruled->value;
    });
    if (ruled != candidates.end()) {
        std::rotate(candidates.begin(), ruled, ruled + 1);
    }
    return candidates;
}

// True when the candidate beat the first one (the rules' answer) on the same deals by more than
// kConfidence standard errors of the difference: a small lead among many candidates is mostly
// the luck of the draw, and the rules are the better bet then.
bool clearlyBetter(const std::vector<const DealResult*>& deals, std::size_t candidate) {
    if (candidate == 0 || deals.size() < 2) {
        return false;
    }
    const auto n = static_cast<double>(deals.size());
    double sum = 0;
    double squares = 0;
    for (const DealResult* deal : deals) {
        const auto lead = static_cast<double>(deal->money[candidate] - deal->money[0]);
        sum += lead;
        squares += lead * lead;
    }
    const double mean = sum / n;
    const double variance = std::max(0.0, (squares - n * mean * mean) / (n - 1));
    return mean > kConfidence * std::sqrt(variance / n);
}

}  // namespace

std::vector<Decision> Expert_Candidates(const DecisionPoint& point) {
    std::vector<Decision> candidates;
    bool placeholder = false;
    for (int i = 0; i < point.optionCount; ++i) {
        const Decision& option = point.options[static_cast<std::size_t>(i)];
        if (option.kind == DecisionKind::Placeholder) {
            if (placeholder) {
                continue;
            }
            placeholder = true;
        }
        candidates.push_back(option);
    }
    return candidates;
}

ExpertQuestion Expert_Question(Game& game, const HandRecord& sofar, const DecisionPoint& point) {
    ExpertQuestion question{sofar, point, Unseen_Read(game, sofar.dealOrder, point.player),
                            game.random.next()};
    // The user's questions carry no rules' answer of their own: the computer's rules applied to
    // the user's side stand in, so the expert on either side leaves them only when clearly better.
    if (point.player == kUser && !point.ruled) {
        question.point.ruled = Robot_DecideForUser(game, point);
    }
    return question;
}

ExpertSearch::ExpertSearch(const ExpertLimits& limits) : limits_(limits) {
    limits_.threads = std::max(1, limits_.threads);
}

ExpertSearch::~ExpertSearch() = default;

ExpertAnswer ExpertSearch::decide(const ExpertQuestion& question, const std::atomic<bool>* cancel) {
    const std::vector<Decision> candidates = ordered(question.point);
    ExpertAnswer answer;
    answer.candidates = candidates;
    answer.decision = question.point.ruled.value_or(candidates.front());
    if (candidates.size() < 2) {
        answer.decision = candidates.empty() ? answer.decision : candidates.front();
        return answer;
    }
    while (tables_.size() < static_cast<std::size_t>(limits_.threads)) {
        tables_.push_back(std::make_unique<HeadlessTable>());
    }
    const bool fixed = limits_.rollouts > 0;
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(limits_.budgetMs);
    std::vector<DealResult> deals(fixed ? static_cast<std::size_t>(limits_.rollouts) : 0);
    std::mutex grow;
    std::atomic<std::uint64_t> next{0};
    const auto stopped = [&] {
        return (cancel != nullptr && cancel->load()) || (!fixed && SteadyClock::now() >= deadline);
    };
    const auto work = [&](HeadlessTable& table) {
        for (;;) {
            if (stopped()) {
                return;
            }
            const std::uint64_t deal = next++;
            if (fixed && deal >= deals.size()) {
                return;
            }
            DealResult result = playDeal(table, question, candidates, deal, stopped);
            const std::lock_guard lock(grow);
            if (deals.size() <= deal) {
                deals.resize(deal + 1);
            }
            deals[deal] = std::move(result);
        }
    };
    std::vector<std::thread> workers;
    for (std::size_t t = 1; t < tables_.size(); ++t) {
        workers.emplace_back(work, std::ref(*tables_[t]));
    }
    work(*tables_[0]);
    for (std::thread& worker : workers) {
        worker.join();
    }

    std::vector<const DealResult*> agreed;
    for (const DealResult& deal : deals) {
        answer.rollouts += deal.rollouts;
        if (deal.done && deal.agreed) {
            agreed.push_back(&deal);
        }
    }
    answer.deals = static_cast<int>(agreed.size());
    if (agreed.empty()) {
        return answer;
    }
    std::size_t best = 0;
    for (std::size_t c = 0; c < candidates.size(); ++c) {
        std::int64_t total = 0;
        for (const DealResult* deal : agreed) {
            total += deal->money[c];
        }
        answer.meanMoney.push_back(static_cast<double>(total) / static_cast<double>(agreed.size()));
        if (answer.meanMoney[c] > answer.meanMoney[best]) {
            best = c;
        }
    }
    const bool rulesFirst = question.point.ruled.has_value();
    answer.decision = candidates[rulesFirst && !clearlyBetter(agreed, best) ? 0 : best];
    return answer;
}

}  // namespace matgo
