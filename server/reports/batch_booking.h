// Booking a whole batch of result reports in a few set-based statements rather than a dozen
// round trips per report: the batch's sessions, its accounts (locked in id order) and their
// months are read at once; every report is then decided in the order it came, exactly as booking
// them one by one would (a later report of a session or account sees the earlier ones); the
// changed accounts, months, sessions and the result log are written at once. On PostgreSQL the
// reads are one statement and the writes another, both over arrays: a batch of any size costs
// the same four round trips (begin, read, write, commit) and the statements are planned once.
#pragma once

#include <vector>

#include "reports/report.h"
#include "store/database.h"
#include "store/sql_list.h"

namespace matgo {

// The outcome of each report, in order. Throws what the store threw; the caller then undoes the
// batch's changes (the statements may have run in part).
std::vector<ReportOutcome> ResultBatch_Book(SqlTransaction& tx, SqlDialect dialect,
                                            const std::vector<ResultReport>& reports,
                                            const ReportRules& rules,
                                            const StatementLimits& limits = {});

}  // namespace matgo
