#include "sim/trace.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "sim/session.h"

namespace matgo::sim {
namespace {

std::string orderedDeal(int cards) {
    std::string order;
    for (int card = 0; card < cards; ++card) {
        order += static_cast<char>('0' + card / 10);
        order += static_cast<char>('0' + card % 10);
    }
    return order;
}

// Cards 0..3 (all of January) are dealt to the floor first: a floor chongtong for the first
// player, who wins three stakes at once.
TEST(Trace, FloorChongtongDealIsTracedToTheBalances) {
    std::ostringstream out;
    TraceWriter trace(out);
    Session session({1, 1, "100", UserMode::Timeout, std::nullopt}, &trace);
    const HandResult result = session.playHand(HandScript{orderedDeal(49), false, 1});
    trace.finish(session.game());
    EXPECT_TRUE(result.violations.empty());
    const std::string text = out.str();
    EXPECT_NE(text.find("notice\t<모의사용자>님 총통승! \n"), std::string::npos) << text;
    EXPECT_NE(text.find("result\tuser\tW\t300\t0\n"), std::string::npos);
    EXPECT_NE(text.find("result\tcomputer\tL\t-300\t0\n"), std::string::npos);
    EXPECT_NE(text.find("money\tuser\t100300\n"), std::string::npos);
    EXPECT_NE(text.find("money\tcomputer\t999700\n"), std::string::npos);
    EXPECT_NE(text.find("pile\tuser\tpi\t\n"), std::string::npos);
}

// The computer plays first on the same deal: the chongtong is the computer's.
TEST(Trace, FirstPlayerDecidesWhoseChongtongItIs) {
    std::ostringstream out;
    TraceWriter trace(out);
    Session session({1, 1, "100", UserMode::Timeout, std::nullopt}, &trace);
    session.playHand(HandScript{orderedDeal(49), true, -1});
    EXPECT_NE(out.str().find("result\tcomputer\tW\t300\t"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace matgo::sim
