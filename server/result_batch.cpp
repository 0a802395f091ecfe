/*
 * Books a whole batch of result reports in one transaction with a few set-wise statements instead
 * of several per report. It reads every session, account and month row the batch may touch up
 * front. It then decides each report in arrival order against that in-memory state, so later
 * reports of the same account or session see the effects of earlier ones. Finally it writes back
 * only the rows a booked report changed, plus the result log rows. The read, decide, write order
 * is required: decide only looks in the maps that read filled, and write sends only what decide
 * marked booked.
 */
#include "result_batch.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "calendar.h"
#include "session_token.h"

namespace matgo {

namespace {

struct SessionState {
    std::int64_t accountId = 0;
    std::int64_t expiresAt = 0;
    std::int64_t lastResultAt = 0;
    bool booked = false;
};

// An account read under lock; booked marks it for the write-back, so an account whose reports were
// all refused is not rewritten.
struct AccountState {
    AccountRow row;
    bool booked = false;
};

// A month's figures for one account. Entries are created on demand by decide, starting from zero
// figures when no stored row exists, and only booked ones are written.
struct MonthState {
    MonthFigures figures;
    bool booked = false;
};

using MonthKey = std::pair<std::int64_t, std::string>;  // account id, month

// What the batch read, changed in memory report by report, then written back.
class BatchState {
  public:
    BatchState(SqlDialect dialect, const StatementLimits& limits)
        : dialect_(dialect), limits_(limits) {}

    void read(SqlTransaction& tx, const std::vector<std::optional<std::string>>& tokenHashes,
              const std::vector<ResultReport>& reports, const ReportRules& rules);
    ReportOutcome decide(const ResultReport& report, const std::optional<std::string>& tokenHash,
                         const ReportRules& rules);
    void write(SqlTransaction& tx) const;

  private:
    void readSessions(SqlTransaction& tx, const std::set<std::string>& hashes, bool lock);
    void readAccounts(SqlTransaction& tx, const ReportRules& rules);
    void readMonths(SqlTransaction& tx, const std::set<std::string>& months);
    // The session's account when the session may book results for the report's name.
    AccountState* sessionAccount(const SessionState* session, const ResultPayload& payload,
                                 const ReportRules& rules);
    void book(SessionState& session, AccountState& account, MonthState& month,
              const ResultDecided& decided, const ResultReport& report);
    void writeAccounts(SqlTransaction& tx) const;
    void writeMonths(SqlTransaction& tx) const;
    void writeSessions(SqlTransaction& tx) const;

    SqlDialect dialect_;
    StatementLimits limits_;
    std::map<std::string, SessionState> sessions_;  // by token hash
    std::map<std::int64_t, AccountState> accounts_;
    std::map<MonthKey, MonthState> months_;
    std::vector<SqlValue> resultLog_;  // the values of the result log's new rows, in order
};

void BatchState::read(SqlTransaction& tx,
                      const std::vector<std::optional<std::string>>& tokenHashes,
                      const std::vector<ResultReport>& reports, const ReportRules& rules) {
    // Reports without a token add no hash; duplicate tokens and months collapse in the sets, so
    // each row is read once.
    std::set<std::string> hashes;
    for (const auto& hash : tokenHashes) {
        if (hash) {
            hashes.insert(*hash);
        }
    }
    std::set<std::string> months;
    for (const ResultReport& report : reports) {
        // A batch can span a month boundary, so every month that any report falls in is read.
        months.insert(Calendar_Month(report.now));
    }
    // The pace is checked against locked sessions, as when booking one by one.
    readSessions(tx, hashes, rules.minSecondsPerHand > 0);
    // Accounts are read after sessions because their ids come from the sessions, and months after
    // accounts for the same reason.
    readAccounts(tx, rules);
    readMonths(tx, months);
}

void BatchState::readSessions(SqlTransaction& tx, const std::set<std::string>& hashes, bool lock) {
    // Sessions are read in ascending token-hash order, and locked when the pace is checked.
    const std::string tail =
        ") ORDER BY token_hash" + std::string(lock ? Sql_ForUpdate(dialect_) : "");
    const std::vector<SqlValue> values(hashes.begin(), hashes.end());
    for (const SqlRow& row : Sql_RunList(tx,
                                         {"SELECT token_hash, account_id, expires_at, "
                                          "last_result_at FROM sessions WHERE token_hash IN (",
                                          "?", tail},
                                         {}, values, limits_)) {
        sessions_[Sql_Text(row, 0)] = {Sql_Int(row, 1), Sql_Int(row, 2), Sql_Int(row, 3)};
    }
}

void BatchState::readAccounts(SqlTransaction& tx, const ReportRules& rules) {
    std::set<std::int64_t> ids;
    for (const auto& [hash, session] : sessions_) {
        // Expired sessions contribute no account id, so their accounts are neither read nor
        // locked; decide refuses them before looking up the account.
        if (session.expiresAt > rules.sessionsValidAt) {
            ids.insert(session.accountId);
        }
    }
    for (AccountRow& row : Accounts_LockByIds(tx, dialect_, {ids.begin(), ids.end()}, limits_)) {
        // The id is copied out before the row is moved into the map.
        const std::int64_t id = row.id;
        accounts_[id].row = std::move(row);
    }
}

void BatchState::readMonths(SqlTransaction& tx, const std::set<std::string>& months) {
    // Only accounts that were read can book, so only their months are fetched, with one query per
    // month.
    std::vector<SqlValue> ids;
    for (const auto& [id, account] : accounts_) {
        ids.emplace_back(id);
    }
    for (const std::string& month : months) {
        for (const SqlRow& row :
             Sql_RunList(tx,
                         {"SELECT account_id, money_won, wins, losses, draws, mission_wins "
                          "FROM monthly_stats WHERE month = $1 AND account_id IN (",
                          "?", ")"},
                         {month}, ids, limits_)) {
            // The figures start at column 1, after account_id at 0.
            months_[{Sql_Int(row, 0), month}].figures = Results_MonthOfRow(row, 1);
        }
    }
}

AccountState* BatchState::sessionAccount(const SessionState* session, const ResultPayload& payload,
                                         const ReportRules& rules) {
    // These are the same tests as Report_SessionRefusal's first check, applied to the batch's
    // in-memory rows.
    if (session == nullptr || session->expiresAt <= rules.sessionsValidAt) {
        return nullptr;
    }
    const auto account = accounts_.find(session->accountId);
    if (account == accounts_.end() || account->second.row.name != payload.name ||
        account->second.row.blocked) {
        return nullptr;
    }
    return &account->second;
}

ReportOutcome BatchState::decide(const ResultReport& report,
                                 const std::optional<std::string>& tokenHash,
                                 const ReportRules& rules) {
    // A report without a token, or whose hash has no stored session, gets a null session and is
    // refused.
    const auto found = tokenHash ? sessions_.find(*tokenHash) : sessions_.end();
    SessionState* session = found == sessions_.end() ? nullptr : &found->second;
    AccountState* account = sessionAccount(session, report.payload, rules);
    if (account == nullptr) {
        return SessionRefusal::NoSession;
    }
    if (rules.minSecondsPerHand > 0 &&
        report.now - session->lastResultAt < rules.minSecondsPerHand) {
        return SessionRefusal::TooSoon;
    }
    // operator[] creates a zero-figure month when none was stored; it stays unbooked, and so
    // unwritten, if the result is refused.
    MonthState& month = months_[{account->row.id, Calendar_Month(report.now)}];
    const auto decision = Results_Decide(account->row, month.figures, report.payload);
    if (const auto* refused = std::get_if<ResultRefused>(&decision)) {
        return *refused;
    }
    book(*session, *account, month, std::get<ResultDecided>(decision), report);
    // The reply carries the account as it stands after this report, not after the whole batch.
    return account->row;
}

void BatchState::book(SessionState& session, AccountState& account, MonthState& month,
                      const ResultDecided& decided, const ResultReport& report) {
    // The decided copies replace the state, so the next report of this account or month decides
    // from them.
    account = {decided.account, true};
    month = {decided.month, true};
    session.lastResultAt = report.now;
    session.booked = true;
    const ResultPayload& r = report.payload;
    // Six values per log row, in the column order of the insert in write.
    resultLog_.insert(resultLog_.end(),
                      {account.row.id, report.now, std::string(1, r.outcome), r.amount,
                       std::int64_t{r.missionMet}, account.row.balance});
}

void BatchState::write(SqlTransaction& tx) const {
    // Nothing is written until every report is decided, so each row gets one statement however
    // many reports touched it.
    writeAccounts(tx);
    writeMonths(tx);
    Sql_RunList(tx,
                {"INSERT INTO results (account_id, reported_at, outcome, amount, mission, "
                 "balance_after) VALUES ",
                 "(?, ?, ?, ?, ?, ?)", ""},
                {}, resultLog_, limits_);
    writeSessions(tx);
}

// The VALUES lists that the updates join name their columns column1, column2, ... on both
// stores; their numbers are cast, as PostgreSQL would otherwise take them for text.
void BatchState::writeAccounts(SqlTransaction& tx) const {
    std::vector<SqlValue> values;
    for (const auto& [id, account] : accounts_) {
        if (account.booked) {
            const AccountRow& a = account.row;
            // Six values per booked account, matching the six placeholders of one VALUES row; the
            // second, the balance, is the one placeholder left uncast.
            values.insert(values.end(), {id, a.balance, a.wins, a.losses, a.draws, a.missionWins});
        }
    }
    Sql_RunList(tx,
                {"UPDATE accounts SET balance = v.column2, wins = v.column3, "
                 "losses = v.column4, draws = v.column5, mission_wins = v.column6 FROM (VALUES ",
                 "(CAST(? AS BIGINT), ?, CAST(? AS BIGINT), CAST(? AS BIGINT), "
                 "CAST(? AS BIGINT), CAST(? AS BIGINT))",
                 ") AS v WHERE accounts.id = v.column1"},
                {}, values, limits_);
}

void BatchState::writeMonths(SqlTransaction& tx) const {
    std::vector<SqlValue> values;
    for (const auto& [key, month] : months_) {
        if (month.booked) {
            const MonthFigures& m = month.figures;
            // Eight values per booked month, in the insert's column order; the upsert replaces
            // every figure and the rank key decided in memory.
            values.insert(values.end(), {key.first, key.second, m.wins, m.losses, m.draws,
                                         m.missionWins, m.moneyWon, m.rankKey});
        }
    }
    Sql_RunList(tx,
                {"INSERT INTO monthly_stats (account_id, month, wins, losses, draws, "
                 "mission_wins, money_won, rank_key) VALUES ",
                 "(?, ?, ?, ?, ?, ?, ?, ?)",
                 " ON CONFLICT (account_id, month) DO UPDATE SET wins = excluded.wins, "
                 "losses = excluded.losses, draws = excluded.draws, "
                 "mission_wins = excluded.mission_wins, money_won = excluded.money_won, "
                 "rank_key = excluded.rank_key"},
                {}, values, limits_);
}

void BatchState::writeSessions(SqlTransaction& tx) const {
    std::vector<SqlValue> values;
    for (const auto& [hash, session] : sessions_) {
        if (session.booked) {
            values.insert(values.end(), {hash, session.lastResultAt});
        }
    }
    Sql_RunList(tx,
                {"UPDATE sessions SET last_result_at = v.column2 FROM (VALUES ",
                 "(?, CAST(? AS BIGINT))", ") AS v WHERE sessions.token_hash = v.column1"},
                {}, values, limits_);
}

}  // namespace

std::vector<ReportOutcome> ResultBatch_Book(SqlTransaction& tx, SqlDialect dialect,
                                            const std::vector<ResultReport>& reports,
                                            const ReportRules& rules,
                                            const StatementLimits& limits) {
    // Each token is hashed once up front; the resulting list is indexed like reports and drives
    // both read and each decision.
    std::vector<std::optional<std::string>> tokenHashes;
    for (const ResultReport& report : reports) {
        tokenHashes.push_back(report.token ? std::optional(SessionToken_Hash(*report.token))
                                           : std::nullopt);
    }
    BatchState state(dialect, limits);
    state.read(tx, tokenHashes, reports, rules);
    std::vector<ReportOutcome> outcomes;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        // Outcomes are in report order, one per report, whether booked or refused.
        outcomes.push_back(state.decide(reports[i], tokenHashes[i], rules));
    }
    // Written after the loop, so a refused report costs no statement of its own.
    state.write(tx);
    return outcomes;
}

}  // namespace matgo
