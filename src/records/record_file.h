// A file of hand records: "VMHR", the format's version byte, then every record's binary form after
// its length in bytes (a variable-length number). A text file of record lines (one hand a line;
// blank lines and lines starting with "#" are skipped) reads as well, so that lines players
// pasted can be checked in bulk.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "records/hand_record.h"

namespace matgo {

// The whole file for records already in binary form.
std::string RecordFile_Write(const std::vector<std::string>& records);

struct RecordFileReading {
    std::vector<HandRecord> records;
    std::string problem;  // the first record that could not be read, and why; empty when none
};

RecordFileReading RecordFile_Read(std::string_view contents);

}  // namespace matgo
