// Booking one result report alone, in the transaction it is given: the way back when a batch
// cannot be booked at once (reports/group_commit.h), each report in a savepoint of its own.
#pragma once

#include "reports/report.h"
#include "store/database.h"

namespace matgo {

// Books one report; a refused one changes nothing.
ReportOutcome ResultReport_Book(SqlTransaction& tx, SqlDialect dialect, const ResultReport& report,
                                const ReportRules& rules);

}  // namespace matgo
