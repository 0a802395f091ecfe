// A result report as the service books it: the game's payload with the session that sent it,
// and what became of it. Reports are booked one by one (reports/single_booking.h) or a batch at
// once (reports/batch_booking.h); both come to the same outcomes and the same stored figures, as
// both hold a report's session to the one check below and its result to Results_Decide.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "accounts/accounts.h"
#include "game/payload.h"
#include "reports/result_rules.h"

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

// The session of a report's token, as read from the store.
struct ReportSession {
    std::int64_t accountId = 0;
    std::int64_t expiresAt = 0;
    std::int64_t lastResultAt = 0;  // its last booked result, or its login
};

// Why the session may not book the report, or nothing when it may: it must be there and not
// expired, its account (`account`, read by the session's account id; null when there is none)
// must bear the report's name and not be blocked, and its last result must lie a hand's time back.
std::optional<SessionRefusal> Report_SessionRefusal(const ReportSession* session,
                                                    const AccountRow* account,
                                                    const ResultReport& report,
                                                    const ReportRules& rules);

}  // namespace matgo
