/*
 * Reads and writes a file of many records. Writing puts the magic text and version byte first,
 * then each record's encoded bytes after a variable-length byte count. Reading picks a format from
 * the first bytes. With the magic it walks the length-prefixed records and decodes each one.
 * Without it the text is split into lines, and each line not blank and not a comment goes to
 * Record_FromLine. Either path stops at the first record that fails and reports it in `problem`,
 * keeping the records read before it.
 */
#include "records/record_file.h"

#include <cstdint>

#include "records/record_codec.h"
#include "records/record_line.h"

namespace matgo {

namespace {

constexpr std::string_view kMagic = "VMHR";

bool readLength(std::string_view contents, std::size_t& at, std::uint64_t& length) {
    length = 0;
    // Uses the same 7-bit variable-length layout as the codec. It fails when the bytes end
    // mid-number or the number runs past ten bytes.
    for (int shift = 0; shift < 64 && at < contents.size(); shift += 7) {
        const auto part = static_cast<unsigned char>(contents[at++]);
        length |= static_cast<std::uint64_t>(part & 0x7F) << shift;
        if ((part & 0x80) == 0) {
            return true;
        }
    }
    return false;
}

RecordFileReading readBinary(std::string_view contents) {
    RecordFileReading reading;
    // Records begin after the magic text and its single version byte.
    std::size_t at = kMagic.size() + 1;
    while (at < contents.size()) {
        // Records are numbered from 1 in messages, so the first one that fails is "record 1".
        const std::string number = std::to_string(reading.records.size() + 1);
        std::uint64_t length = 0;
        // A length larger than the bytes left means the file was truncated.
        if (!readLength(contents, at, length) || length > contents.size() - at) {
            reading.problem = "record " + number + " is cut off";
            return reading;
        }
        std::optional<HandRecord> record = Record_Decode(contents.substr(at, length));
        if (!record) {
            reading.problem = "record " + number + " is damaged";
            return reading;
        }
        reading.records.push_back(std::move(*record));
        at += length;
    }
    return reading;
}

RecordFileReading readLines(std::string_view contents) {
    RecordFileReading reading;
    int lineNumber = 0;
    while (!contents.empty()) {
        const std::size_t end = contents.find('\n');
        const std::string_view line = contents.substr(0, end);
        // A last line without a newline is taken whole.
        contents.remove_prefix(end == std::string_view::npos ? contents.size() : end + 1);
        // Every line is counted, skipped ones included, so the reported number matches the line in
        // the file.
        ++lineNumber;
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || line[first] == '#') {
            continue;
        }
        LineReading read = Record_FromLine(line);
        if (!read.record) {
            reading.problem = "line " + std::to_string(lineNumber) + ": " + read.problem;
            return reading;
        }
        reading.records.push_back(std::move(*read.record));
    }
    return reading;
}

}  // namespace

std::string RecordFile_Write(const std::vector<std::string>& records) {
    std::string file(kMagic);
    file += static_cast<char>(kRecordVersion);
    for (const std::string& record : records) {
        std::uint64_t length = record.size();
        // Each length is written low 7 bits first, with the high bit set on every byte except the
        // last. A 200-byte record gets 0xC8 0x01.
        while (length >= 0x80) {
            file += static_cast<char>((length & 0x7F) | 0x80);
            length >>= 7;
        }
        file += static_cast<char>(length);
        file += record;
    }
    return file;
}

RecordFileReading RecordFile_Read(std::string_view contents) {
    // Anything without the magic, including an empty file, is read as text. Empty text yields no
    // records and no problem.
    if (!contents.starts_with(kMagic)) {
        return readLines(contents);
    }
    // The magic with no version byte after it is reported the same way as an unknown version.
    if (contents.size() <= kMagic.size() ||
        static_cast<unsigned char>(contents[kMagic.size()]) != kRecordVersion) {
        return {{}, "the record file is of a version this program cannot read"};
    }
    return readBinary(contents);
}

}  // namespace matgo
