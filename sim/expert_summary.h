// The figures of the expert's searches over a run: decisions searched, the time each took
// (percentiles) and the hands played for each.
#pragma once

#include <string>

#include "expert/expert_decider.h"

namespace matgo::sim {

// ",\"expert_decisions\":N,..." to go inside the run's JSON object.
std::string ExpertStats_JsonFields(const ExpertStats& stats);
std::string ExpertStats_Text(const ExpertStats& stats);

}  // namespace matgo::sim
