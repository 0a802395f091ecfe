/*
 * Formats a Tally two ways, as one JSON line or as aligned text, with the run's seed and wall
 * seconds added. Both formats walk the same list of named unsigned counters, so their keys and
 * order agree. The signed computer money and the derived hands per second are printed after that
 * list. operator+= folds one Tally into another, so the totals of several runs can be summed
 * before printing.
 */
#include "sim/tally.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace matgo::sim {

namespace {

// Every unsigned counter with its output key, in print order. computerMoney is left out because it
// is signed and printed on its own. A new counter needs an entry here as well as in operator+=.
std::vector<std::pair<const char*, std::uint64_t>> fields(const Tally& t) {
    return {{"hands", t.hands},
            {"user_wins", t.userWins},
            {"computer_wins", t.computerWins},
            {"draws", t.draws},
            {"chongtong", t.chongtong},
            {"three_ppeok", t.threePpeok},
            {"go_calls", t.goCalls},
            {"stop_calls", t.stopCalls},
            {"shakes", t.shakes},
            {"bombs", t.bombs},
            {"ppeoks", t.ppeoks},
            {"first_ppeoks", t.firstPpeoks},
            {"jjoks", t.jjoks},
            {"ttadaks", t.ttadaks},
            {"sweeps", t.sweeps},
            {"service_pis", t.servicePis},
            {"september_to_pi", t.septemberToPi},
            {"all_ins", t.allIns},
            {"missions_met", t.missionsMet},
            {"refills", t.refills},
            {"invariant_violations", t.invariantViolations},
            {"virtual_seconds", t.virtualSeconds}};
}

// Gives 0.0 when no time passed rather than dividing by zero. Example: 1200 hands over 2.5 seconds
// gives 480.0.
double perSecond(const Tally& tally, double seconds) {
    return seconds > 0 ? static_cast<double>(tally.hands) / seconds : 0.0;
}

}  // namespace

// Adds field by field, the signed computerMoney included.
Tally& Tally::operator+=(const Tally& other) {
    hands += other.hands;
    userWins += other.userWins;
    computerWins += other.computerWins;
    draws += other.draws;
    chongtong += other.chongtong;
    threePpeok += other.threePpeok;
    goCalls += other.goCalls;
    stopCalls += other.stopCalls;
    shakes += other.shakes;
    bombs += other.bombs;
    ppeoks += other.ppeoks;
    firstPpeoks += other.firstPpeoks;
    jjoks += other.jjoks;
    ttadaks += other.ttadaks;
    sweeps += other.sweeps;
    servicePis += other.servicePis;
    septemberToPi += other.septemberToPi;
    allIns += other.allIns;
    missionsMet += other.missionsMet;
    refills += other.refills;
    invariantViolations += other.invariantViolations;
    virtualSeconds += other.virtualSeconds;
    computerMoney += other.computerMoney;
    return *this;
}

// The seed comes first, so every later key begins with a comma.
std::string Tally_Json(const Tally& tally, std::uint64_t seed, double seconds) {
    std::string json = "{\"seed\":" + std::to_string(seed);
    for (const auto& [name, value] : fields(tally)) {
        json += ",\"";
        json += name;
        json += "\":" + std::to_string(value);
    }
    json += ",\"computer_money\":" + std::to_string(tally.computerMoney);
    char figures[96];
    // The closing brace comes from this format, after seconds (three decimals) and hands per
    // second (one decimal).
    std::snprintf(figures, sizeof figures, ",\"seconds\":%.3f,\"hands_per_second\":%.1f}", seconds,
                  perSecond(tally, seconds));
    return json + figures;
}

std::string Tally_Text(const Tally& tally, std::uint64_t seed, double seconds) {
    std::string text = "seed " + std::to_string(seed) + "\n";
    for (const auto& [name, value] : fields(tally)) {
        char line[96];
        // Padding names to 22 columns lines up the values; the longest key, invariant_violations,
        // has 20 characters.
        std::snprintf(line, sizeof line, "%-22s %llu\n", name,
                      static_cast<unsigned long long>(value));
        text += line;
    }
    char money[96];
    // Cast to a signed type so that a run the computer lost prints as negative.
    std::snprintf(money, sizeof money, "%-22s %lld\n", "computer_money",
                  static_cast<long long>(tally.computerMoney));
    text += money;
    char figures[128];
    std::snprintf(figures, sizeof figures, "%-22s %.3f\n%-22s %.1f\n", "seconds", seconds,
                  "hands_per_second", perSecond(tally, seconds));
    return text + figures;
}

}  // namespace matgo::sim
