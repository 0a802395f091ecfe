// A hand as one short line of text a player can paste into a message: "VMG1-" and the record's
// binary form with a CRC-32 after it, in URL-safe base64 without padding. Reading a line changes
// nothing; a damaged or foreign line is refused with a message for the player.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "records/hand_record.h"

namespace matgo {

std::string Record_ToLine(const HandRecord& record);

struct LineReading {
    std::optional<HandRecord> record;
    std::string problem;  // in Korean, for the player; empty when the record was read
};

LineReading Record_FromLine(std::string_view line);

// CRC-32 (IEEE 802.3, as zip and PNG use it).
std::uint32_t Crc32(std::string_view bytes);

}  // namespace matgo
