// A corpus of recorded hands, the rare flows among them (four Go, three bombs, chongtong on the
// deal, first ppeok, a mission met, three ppeok, a draw), played again as a guard over the rules:
// a change of the rules that alters any of these hands shows here as its first difference.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "records/record_file.h"
#include "replay/record_check.h"

namespace matgo {
namespace {

struct Notices final : GameEvents {
    void notice(std::string_view text, Colour, bool) override {
        const auto has = [&](std::string_view part) {
            return text.find(part) != std::string_view::npos;
        };
        firstPpeok = firstPpeok || has("님 첫뻑!으로 [");
        chongtong = chongtong || has("님 총통승! ");
        threePpeok = threePpeok || has("님 3뻑승! ");
    }
    bool firstPpeok = false;
    bool chongtong = false;
    bool threePpeok = false;
};

std::vector<HandRecord> corpus() {
    const char* data = std::getenv("MATGO_TEST_DATA");
    std::ifstream file(std::string(data != nullptr ? data : "tests/data") +
                       "/records/rare_flows.txt");
    const std::string contents(std::istreambuf_iterator<char>(file), {});
    const RecordFileReading reading = RecordFile_Read(contents);
    EXPECT_EQ(reading.problem, "");
    return reading.records;
}

int count(const HandRecord& record, DecisionKind kind) {
    int found = 0;
    for (const Decision& decision : record.decisions) {
        found += decision.kind == kind ? 1 : 0;
    }
    return found;
}

TEST(RareFlows, EveryRecordedHandPlaysAgainAsRecorded) {
    HeadlessTable table;
    const std::vector<HandRecord> records = corpus();
    ASSERT_FALSE(records.empty());
    std::map<std::string, bool> flows{
        {"four Go", false},     {"three bombs", false}, {"deal chongtong", false},
        {"first ppeok", false}, {"mission met", false}, {"three ppeok", false},
        {"draw", false}};
    for (std::size_t i = 0; i < records.size(); ++i) {
        const HandRecord& record = records[i];
        Notices notices;
        table.game().events = &notices;
        EXPECT_EQ(Record_Check(table, record), "") << "record " << i + 1;
        const HandOutcome& outcome = record.outcome;
        flows["four Go"] |= outcome.goCounts[0] >= 4 || outcome.goCounts[1] >= 4;
        flows["three bombs"] |= count(record, DecisionKind::Bomb) >= 3;
        flows["deal chongtong"] |= notices.chongtong && record.decisions.empty();
        flows["first ppeok"] |= notices.firstPpeok;
        flows["mission met"] |= outcome.missionMultiplier > 0;
        flows["three ppeok"] |= notices.threePpeok;
        flows["draw"] |= outcome.winner == HandWinner::Draw;
    }
    for (const auto& [flow, seen] : flows) {
        EXPECT_TRUE(seen) << "the corpus holds no hand with " << flow;
    }
}

}  // namespace
}  // namespace matgo
