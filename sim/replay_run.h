// --replay: the records of a file (or of standard input) played again headless, each checked.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace matgo::sim {

// 0 when every record plays again as recorded, 1 at the first difference (said on err), 2 when
// the records cannot be read.
int Replay_Records(std::string_view contents, bool json, std::ostream& out, std::ostream& err);

}  // namespace matgo::sim
