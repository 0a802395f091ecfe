// The record's binary form and its line of text: both give back the record exactly, and a line
// that was damaged, cut, or never was one is refused with a message for the player.
#include <gtest/gtest.h>

#include <string>

#include "records/record_codec.h"
#include "records/record_file.h"
#include "records/record_line.h"

namespace matgo {
namespace {

// Builds a deal order of two-digit card numbers, from cards - 1 down to 0; for example,
// reversedDeal(3) gives "020100", and 53 cards give 106 characters.
std::string reversedDeal(int cards) {
    std::string order;
    for (int card = cards - 1; card >= 0; --card) {
        order += static_cast<char>('0' + card / 10);
        order += static_cast<char>('0' + card % 10);
    }
    return order;
}

// A record using every field's range: five bonus cards, every decision kind, a slam, time-outs,
// negative money and a large balance.
HandRecord sample() {
    HandRecord record;
    record.dealOrder = reversedDeal(53);
    record.computerFirst = false;
    record.mission = 14;
    record.missionsLeft = 3;
    record.stake = 500;
    // This is above 2^32 (4294967296), so the balance must survive a field wider than 32 bits.
    record.userBalance = 123456789012;
    record.level = ComputerLevel::Expert;
    record.decisions = {
        {DecisionKind::Card, 0, 17, 60, false}, {DecisionKind::Bomb, 1, 4, 0, false},
        {DecisionKind::Bonus, 0, 52, 0, true},  {DecisionKind::Placeholder, 1, 5, 0, false},
        {DecisionKind::Shake, 0, 1, 0, false},  {DecisionKind::FloorChoice, 1, 47, 0, false},
        {DecisionKind::GoStop, 0, 0, 0, true},  {DecisionKind::September, 1, 2, 0, false},
    };
    record.outcome = {HandWinner::Computer, {-3, 12}, {0, 4}, {1, 3}, 5, -88000};
    record.time = 1767225600;
    return record;
}

TEST(RecordForms, BinaryAndLineGiveTheRecordBack) {
    const HandRecord record = sample();
    const std::string bytes = Record_Encode(record);
    // Encoding and decoding must give a record equal to the original under HandRecord's ==.
    EXPECT_EQ(Record_Decode(bytes), record);

    const std::string line = Record_ToLine(record);
    // The line carries the VMG1- prefix and no spaces, tabs or line breaks anywhere in it.
    EXPECT_TRUE(line.starts_with("VMG1-")) << line;
    EXPECT_EQ(line.find_first_of(" \t\r\n"), std::string::npos);
    // Leading spaces and a trailing CRLF are added around the line, and the reader must still
    // accept it unchanged.
    const LineReading read = Record_FromLine("  " + line + "\r\n");
    EXPECT_EQ(read.problem, "");
    EXPECT_EQ(read.record, record);
}

TEST(RecordForms, AFileHoldsRecordsInBinaryOrAsLines) {
    HandRecord second = sample();
    // The second record has a shorter deal (49 cards) and no decisions, so the two records in the
    // file differ in length.
    second.dealOrder = reversedDeal(49);
    second.decisions.clear();
    const std::vector<std::string> bytes{Record_Encode(sample()), Record_Encode(second)};
    const RecordFileReading binary = RecordFile_Read(RecordFile_Write(bytes));
    ASSERT_EQ(binary.problem, "");
    EXPECT_EQ(binary.records, (std::vector<HandRecord>{sample(), second}));

    // Blank lines between and after the lines are skipped, and two records come back.
    const RecordFileReading lines =
        RecordFile_Read(Record_ToLine(sample()) + "\n\n" + Record_ToLine(second) + "\n");
    ASSERT_EQ(lines.problem, "");
    EXPECT_EQ(lines.records.size(), 2u);

    // Dropping the last byte of the written file truncates the second record, and the reader names
    // it by its number counted from 1.
    std::string cut = RecordFile_Write(bytes);
    cut.pop_back();
    EXPECT_EQ(RecordFile_Read(cut).problem, "record 2 is cut off");
}

TEST(RecordForms, BadLinesAreRefusedInKorean) {
    const std::string line = Record_ToLine(sample());
    std::string flipped = line;
    // One character in the middle is changed: an 'A' becomes 'B', and anything else becomes 'A'.
    flipped[20] = flipped[20] == 'A' ? 'B' : 'A';
    const std::string damaged = "판 기록이 손상되었습니다";
    const std::string foreign = "벨모라맞고의 판 기록이 아닙니다";
    // Problems are matched by their start, so the reader may add detail after it. Flips, cuts, an
    // extra character, a '*' in place of the 11th character and a bare prefix all read as damage.
    // No prefix or an unknown one reads as foreign, and VMG2- names the record version.
    const struct {
        std::string line;
        std::string problemStart;
    } cases[] = {
        {flipped, damaged},
        {line.substr(0, line.size() - 3), damaged},
        {line + "A", damaged},
        {line.substr(0, 10) + "*" + line.substr(11), damaged},
        {"VMG1-", damaged},
        {"", foreign},
        {"안녕하세요", foreign},
        {"VMGx-" + line.substr(5), foreign},
        {"VMG2-" + line.substr(5), "이 프로그램이 읽을 수 없는 판 기록입니다 (기록 버전 2)"},
    };
    for (const auto& c : cases) {
        const LineReading read = Record_FromLine(c.line);
        // Every refused line must leave the record empty as well as give a problem.
        EXPECT_FALSE(read.record) << c.line;
        EXPECT_TRUE(read.problem.starts_with(c.problemStart)) << c.line << " -> " << read.problem;
    }
}

TEST(RecordForms, BytesThatAreNoRecordAreRefused) {
    const std::string bytes = Record_Encode(sample());
    // Empty bytes, one byte short, one byte extra and a changed first byte must all fail to
    // decode.
    const struct {
        std::string bytes;
    } cases[] = {{""},
                 {bytes.substr(0, bytes.size() - 1)},
                 {bytes + '\0'},
                 {std::string(1, '\2') + bytes.substr(1)}};
    for (const auto& c : cases) {
        EXPECT_FALSE(Record_Decode(c.bytes));
    }
    // A valid frame whose checksum holds but whose content is not a record still reads as damaged.
    HandRecord record = sample();
    // The first decision is a Card decision, and its value is set to 99.
    record.decisions.front().value = 99;
    EXPECT_FALSE(Record_FromLine(Record_ToLine(record)).record);
}

}  // namespace
}  // namespace matgo
