#include "reports/single_booking.h"

#include "accounts/session_token.h"
#include "accounts/sessions.h"

namespace matgo {

namespace {

bool tooSoon(SqlTransaction& tx, SqlDialect dialect, const std::string& tokenHash,
             const ResultReport& report, const ReportRules& rules) {
    if (rules.minSecondsPerHand <= 0) {
        return false;
    }
    // Locked, so that two reports of one session sent together cannot both pass.
    const std::vector<SqlRow> rows =
        tx.run("SELECT last_result_at FROM sessions WHERE token_hash = $1" +
                   std::string(Sql_ForUpdate(dialect)),
               {tokenHash});
    return !rows.empty() && report.now - Sql_Int(rows.front(), 0) < rules.minSecondsPerHand;
}

}  // namespace

ReportOutcome ResultReport_Book(SqlTransaction& tx, SqlDialect dialect, const ResultReport& report,
                                const ReportRules& rules) {
    const std::optional<std::int64_t> id =
        Sessions_AccountOf(tx, report.token, report.payload.name, rules.sessionsValidAt);
    if (!id) {
        return SessionRefusal::NoSession;
    }
    const std::string tokenHash = SessionToken_Hash(*report.token);
    if (tooSoon(tx, dialect, tokenHash, report, rules)) {
        return SessionRefusal::TooSoon;
    }
    // An account removed since its session was read has no session left either.
    const std::optional<AccountRow> account = Accounts_FindById(tx, dialect, *id, true);
    if (!account) {
        return SessionRefusal::NoSession;
    }
    auto booked = Results_Book(tx, *account, report.payload, report.now);
    if (auto* refused = std::get_if<ResultRefused>(&booked)) {
        return std::move(*refused);
    }
    tx.run("UPDATE sessions SET last_result_at = $2 WHERE token_hash = $1",
           {tokenHash, report.now});
    return std::get<AccountRow>(std::move(booked));
}

}  // namespace matgo
