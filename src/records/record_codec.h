// The compact binary form of a hand record (version 1), about a hundred bytes a hand: a version
// byte, the settings packed into a byte, the deal order as each card's place among the cards
// not dealt yet (a few bits a card), then variable-length numbers for the rest.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "records/hand_record.h"

namespace matgo {

inline constexpr unsigned char kRecordVersion = 1;

std::string Record_Encode(const HandRecord& record);
// Nothing unless the bytes are exactly one well-formed record of this version.
std::optional<HandRecord> Record_Decode(std::string_view bytes);

}  // namespace matgo
