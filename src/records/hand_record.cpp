/*
 * Renders decisions and outcomes as short English text for messages.
 */
#include "records/hand_record.h"

namespace matgo {

std::string Decision_Text(const Decision& decision) {
    // Any player other than 0 is named the computer.
    std::string text = decision.player == 0 ? "user" : "computer";
    const std::string value = std::to_string(decision.value);
    switch (decision.kind) {
        case DecisionKind::Card:
            text += " plays " + value;
            break;
        case DecisionKind::Bomb:
            text += " bombs with " + value;
            break;
        case DecisionKind::Bonus:
            text += " plays the bonus card " + value;
            break;
        case DecisionKind::Placeholder:
            text += " uses placeholder " + value;
            break;
        case DecisionKind::Shake:
            // For shakes, Go/Stop and the September choice, only a value of 1 means yes; any other
            // value reads as the alternative.
            text += decision.value == 1 ? " shakes" : " does not shake";
            break;
        case DecisionKind::FloorChoice:
            text += " takes " + value + " from the floor";
            break;
        case DecisionKind::GoStop:
            text += decision.value == 1 ? ": Go" : ": Stop";
            break;
        case DecisionKind::September:
            text += decision.value == 1 ? " keeps the September animal" : " makes it double pi";
            break;
    }
    // A timed-out decision keeps its text and gains the suffix, e.g. "user: Go (time-out)".
    if (decision.timedOut) {
        text += " (time-out)";
    }
    return text;
}

std::string Outcome_Text(const HandOutcome& outcome) {
    // Indexed by the HandWinner value, so the order here follows the enum's 0 to 3.
    static constexpr std::array<const char*, 4> kWinners{"user wins", "computer wins", "draw",
                                                         "unfinished"};
    const auto pair = [](const std::array<std::int16_t, 2>& values) {
        return std::to_string(values[0]) + "/" + std::to_string(values[1]);
    };
    // Only a gain gets a "+"; a loss carries its own "-" from to_string and zero none, so 800
    // reads "+800", -300 "-300" and 0 "0".
    const std::string sign = outcome.userMoney > 0 ? "+" : "";
    return std::string(kWinners[static_cast<std::size_t>(outcome.winner)]) + ", points " +
           pair(outcome.scores) + ", Go " + pair(outcome.goCounts) + ", shakes " +
           pair(outcome.shakeCounts) + ", mission x" + std::to_string(outcome.missionMultiplier) +
           ", user's money " + sign + std::to_string(outcome.userMoney);
}

}  // namespace matgo
