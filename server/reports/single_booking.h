// A result report as the service books it: the game's payload with the session that sent it,
// and what became of it. Reports are booked one by one (here) or a batch at once
// (reports/batch_booking.h); both come to the same outcomes and the same stored figures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "accounts/accounts.h"
#include "game/payload.h"
#include "reports/result_rules.h"
#include "store/database.h"

namespace matgo {

struct ResultReport {
    ResultPayload payload;
    std::optional<std::string> token;  // the session cookie's, when the request had one
    std::int64_t now = 0;              // when it came: the month and the pace go by it
};

// The session is missing, expired, blocked or not the named player's; or it booked its last
// result (or signed in) too short a while ago for a hand.
enum class SessionRefusal { NoSession, TooSoon };

// The account's figures after booking, or why nothing was booked.
using ReportOutcome = std::variant<AccountRow, ResultRefused, SessionRefusal>;

struct ReportRules {
    std::int64_t sessionsValidAt = 0;    // sessions expiring at or before this are over
    std::int64_t minSecondsPerHand = 0;  // 0: no limit
};

// Books one report; a refused one changes nothing.
ReportOutcome ResultReport_Book(SqlTransaction& tx, SqlDialect dialect, const ResultReport& report,
                                const ReportRules& rules);

}  // namespace matgo
