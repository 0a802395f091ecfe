/*
 * Decides whether a report's session may book it, refusing first for a missing, expired, foreign
 * or blocked session and only then for pace.
 */
#include "reports/report.h"

namespace matgo {

std::optional<SessionRefusal> Report_SessionRefusal(const ReportSession* session,
                                                    const AccountRow* account,
                                                    const ResultReport& report,
                                                    const ReportRules& rules) {
    if (session == nullptr || session->expiresAt <= rules.sessionsValidAt || account == nullptr ||
        account->name != report.payload.name || account->blocked) {
        return SessionRefusal::NoSession;
    }
    // Pace example: minimum 30, last result at 1000; a report at 1020 is TooSoon, one at 1030
    // passes.
    if (rules.minSecondsPerHand > 0 &&
        report.now - session->lastResultAt < rules.minSecondsPerHand) {
        return SessionRefusal::TooSoon;
    }
    return std::nullopt;
}

}  // namespace matgo
