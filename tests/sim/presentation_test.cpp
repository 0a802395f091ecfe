#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/session.h"

namespace matgo::sim {
namespace {

std::vector<std::string> outcomes(UserMode user, bool recordDrawing, int hands) {
    SessionConfig config;
    config.seed = 5;
    config.user = user;
    config.recordDrawing = recordDrawing;
    Session session(config);
    EXPECT_EQ(session.game().Presenting, recordDrawing);
    std::vector<std::string> lines;
    for (int hand = 0; hand < hands; ++hand) {
        const HandResult result = session.playHand();
        EXPECT_TRUE(result.violations.empty()) << result.violations.front();
        lines.push_back(result.outcome + " at " +
                        std::to_string(session.platform().loop.timersFired()) + " ticks, " +
                        std::to_string(session.platform().loop.now()) + " s");
    }
    return lines;
}

// A game nobody watches skips its drawing, chat lines and sounds; any value the rules read back
// from those, or a pause that went with them, would make the two runs part.
TEST(Presentation, HandsPlayTheSameWithAndWithoutIt) {
    for (const UserMode user : {UserMode::Timeout, UserMode::Robot}) {
        EXPECT_EQ(outcomes(user, true, 150), outcomes(user, false, 150));
    }
}

}  // namespace
}  // namespace matgo::sim
