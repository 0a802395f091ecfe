// The game's decisions as data: a listener hears every decision of both sides, and its answers
// take the place of the computer's rules and of the user's clicks and time-outs.
#include "engine/hand_decisions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sim/session.h"

namespace matgo::sim {
namespace {

struct Heard final : HandDecisions {
    std::optional<Decision> ask(Game&, const DecisionPoint& point) override {
        asked.push_back(point.question);
        if (answer) {
            return answer(point);
        }
        return std::nullopt;
    }
    void decided(const Game&, const Decision& decision) override { told.push_back(decision); }

    std::function<std::optional<Decision>(const DecisionPoint&)> answer;
    std::vector<Question> asked;
    std::vector<Decision> told;
};

std::vector<std::string> outcomes(UserMode user, HandDecisions* listener) {
    Session session({11, 1, "100", user, std::nullopt});
    session.game().decisions = listener;
    std::vector<std::string> seen;
    for (int hand = 0; hand < 40; ++hand) {
        const HandResult result = session.playHand();
        EXPECT_TRUE(result.violations.empty()) << result.violations.front();
        seen.push_back(result.outcome);
    }
    return seen;
}

bool toldAny(const std::vector<Decision>& told, DecisionKind kind, int player, bool timedOut) {
    return std::any_of(told.begin(), told.end(), [&](const Decision& d) {
        return d.kind == kind && d.player == player && d.timedOut == timedOut;
    });
}

TEST(HandDecisions, AListenerThatOnlyListensChangesNothingAndHearsBothSides) {
    for (const UserMode user : {UserMode::Robot, UserMode::Timeout}) {
        Heard heard;
        EXPECT_EQ(outcomes(user, &heard), outcomes(user, nullptr));
        const bool timedOut = user == UserMode::Timeout;
        for (const DecisionKind kind : {DecisionKind::Card, DecisionKind::GoStop}) {
            EXPECT_TRUE(toldAny(heard.told, kind, kUser, timedOut)) << static_cast<int>(kind);
            EXPECT_TRUE(toldAny(heard.told, kind, kComputer, false)) << static_cast<int>(kind);
        }
        EXPECT_TRUE(toldAny(heard.told, DecisionKind::FloorChoice, kComputer, false));
        EXPECT_TRUE(toldAny(heard.told, DecisionKind::Shake, kComputer, false));
        EXPECT_TRUE(toldAny(heard.told, DecisionKind::September, kComputer, false));
        // The user's turns and panels are asked at their timers' ticks, the computer's points
        // where its rules decide.
        EXPECT_NE(std::count(heard.asked.begin(), heard.asked.end(), Question::Turn), 0);
    }
}

// The listener plays both sides: the computer never goes, never shakes and takes the second
// floor card; the user answers within a tick instead of waiting for the time-out.
TEST(HandDecisions, AnswersTakeThePlaceOfRulesClicksAndTimeOuts) {
    Heard heard;
    heard.answer = [](const DecisionPoint& point) -> std::optional<Decision> {
        const int last = point.optionCount - 1;
        const Decision pick =
            point.options[static_cast<std::size_t>(point.question == Question::Turn ? 0 : last)];
        return pick;
    };
    outcomes(UserMode::Timeout, &heard);
    ASSERT_FALSE(heard.told.empty());
    for (const Decision& d : heard.told) {
        EXPECT_FALSE(d.timedOut);
        if (d.player == kComputer && d.kind == DecisionKind::GoStop) {
            EXPECT_EQ(d.value, 0);
        }
        if (d.kind == DecisionKind::Shake) {
            EXPECT_EQ(d.value, 0);
        }
    }
    EXPECT_TRUE(toldAny(heard.told, DecisionKind::GoStop, kUser, false));
}

}  // namespace
}  // namespace matgo::sim
