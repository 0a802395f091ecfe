#include "sim/session_listener.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace matgo::sim {
namespace {

// The notices counted from a phrase inside them: found wherever the phrase stands, the very end
// included, and only when the whole phrase follows the honorific.
TEST(SessionListenerNotices, CountsPhrasesWhereverTheyStand) {
    const struct {
        const char* text;
        std::uint64_t Tally::*counter;
        std::uint64_t counted;
    } rows[] = {
        {"<가>님 총통승! ", &Tally::chongtong, 1},
        {"님 3뻑승! ", &Tally::threePpeok, 1},
        {"님 3뻑승!", &Tally::threePpeok, 0},
        {"[가]님 <1고> [나]님 3뻑승! 끝", &Tally::threePpeok, 1},
        {"<가>님 첫뻑!으로 [2점]", &Tally::firstPpeoks, 1},
        {"<가>님의 올인으로 남은점수만 지급됩니다", &Tally::allIns, 1},
        {"[가]님께서 구열을 쌍피로 이동하셨습니다", &Tally::septemberToPi, 1},
        {"[가]님께서 구열을 쌍피로 이동", &Tally::septemberToPi, 0},
        {"님", &Tally::chongtong, 0},
        {"", &Tally::chongtong, 0},
        {"흐미~ 조아라 쪽~~ 한장씩 ^^", &Tally::jjoks, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        SessionListener listener(nullptr);
        listener.notice(row.text, 0, false);
        EXPECT_EQ(listener.tally().*row.counter, row.counted);
    }
}

}  // namespace
}  // namespace matgo::sim
