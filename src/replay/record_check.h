// A record played again headless and checked: every decision where the record has it and allowed
// there by the rules, and the hand's outcome the recorded one.
#pragma once

#include <string>

#include "records/hand_record.h"
#include "replay/headless_table.h"

namespace matgo {

// Empty when the record plays again exactly; otherwise the first difference, in words.
std::string Record_Check(HeadlessTable& table, const HandRecord& record);

}  // namespace matgo
