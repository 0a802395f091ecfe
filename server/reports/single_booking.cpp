/*
 * Books a single report. It reads the token's session, locking it when a pace is enforced, then
 * reads the session's account and applies the shared session check. It then books the result and
 * moves the session's last result time.
 */
#include "reports/single_booking.h"

#include "accounts/session_token.h"

namespace matgo {

namespace {

// Locked while the pace is checked, so that two reports of one session sent together cannot
// both pass.
std::optional<ReportSession> readSession(SqlTransaction& tx, SqlDialect dialect,
                                         const std::string& tokenHash, const ReportRules& rules) {
    const std::string lock(rules.minSecondsPerHand > 0 ? Sql_ForUpdate(dialect) : "");
    const std::vector<SqlRow> rows = tx.run(
        "SELECT account_id, expires_at, last_result_at FROM sessions WHERE token_hash = $1" + lock,
        {tokenHash});
    if (rows.empty()) {
        return std::nullopt;
    }
    return ReportSession{Sql_Int(rows[0], 0), Sql_Int(rows[0], 1), Sql_Int(rows[0], 2)};
}

}  // namespace

ReportOutcome ResultReport_Book(SqlTransaction& tx, SqlDialect dialect, const ResultReport& report,
                                const ReportRules& rules) {
    // Without a token nothing is read from the store.
    if (!report.token) {
        return SessionRefusal::NoSession;
    }
    const std::string tokenHash = SessionToken_Hash(*report.token);
    const std::optional<ReportSession> session = readSession(tx, dialect, tokenHash, rules);
    // With no session there is no account to read, and the check below refuses with NoSession.
    const std::optional<AccountRow> account =
        session ? Accounts_FindById(tx, dialect, session->accountId, true) : std::nullopt;
    if (const auto refusal = Report_SessionRefusal(session ? &*session : nullptr,
                                                   account ? &*account : nullptr, report, rules)) {
        return *refusal;
    }
    auto booked = Results_Book(tx, *account, report.payload, report.now);
    if (auto* refused = std::get_if<ResultRefused>(&booked)) {
        return std::move(*refused);
    }
    // Only a booked result restarts the pace: a refused one returns above and leaves
    // last_result_at as it was.
    tx.run("UPDATE sessions SET last_result_at = $2 WHERE token_hash = $1",
           {tokenHash, report.now});
    return std::get<AccountRow>(std::move(booked));
}

}  // namespace matgo
