/*
 * Books a batch of result reports with a few set-based statements instead of statements per
 * report. ResultBatch_Book hashes each report's token once. BatchState then reads the sessions,
 * the accounts of still-valid sessions and those accounts' figures for the batch's months. It
 * decides every report in order against that in-memory state, and writes each changed row back.
 * decide must follow read, and write must follow the last decide, because each booking changes the
 * held rows and a later report of the same session or account sees them. On PostgreSQL, read and
 * write are one statement each over arrays; other stores use IN and VALUES lists.
 */
#include "reports/batch_booking.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "accounts/session_token.h"
#include "base/calendar.h"
#include "store/sql_array.h"

namespace matgo {

namespace {

// booked means a report of this session was booked, so its lastResultAt must be written.
struct SessionState {
    ReportSession row;
    bool booked = false;
};

// booked marks an account whose balance and counts changed and must be updated.
struct AccountState {
    AccountRow row;
    bool booked = false;
};

// Figures of one account in one month. booked marks a row to be upserted, whether or not the store
// already had it.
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

    // Fills the three maps. It must run before any decide, since decide only sees what was read.
    void read(SqlTransaction& tx, const std::vector<std::optional<std::string>>& tokenHashes,
              const std::vector<ResultReport>& reports, const ReportRules& rules);
    // Refuses the report or books it into the held state; a refusal leaves every map as it was.
    ReportOutcome decide(const ResultReport& report, const std::optional<std::string>& tokenHash,
                         const ReportRules& rules);
    // Writes only rows marked booked, plus the result log.
    void write(SqlTransaction& tx) const;

  private:
    void readSessions(SqlTransaction& tx, const std::set<std::string>& hashes, bool lock);
    void readAccounts(SqlTransaction& tx, const ReportRules& rules);
    void readMonths(SqlTransaction& tx, const std::set<std::string>& months);
    // All three at once, with arrays: one round trip to PostgreSQL.
    void readJoined(SqlTransaction& tx, const std::set<std::string>& hashes,
                    const std::set<std::string>& months, bool lockSessions,
                    const ReportRules& rules);
    // The account the batch read for the session; null when none.
    AccountState* accountOf(const SessionState* session);
    // Applies a decided result: the account and month take the decided values and the session its
    // new report time.
    void book(SessionState& session, AccountState& account, MonthState& month,
              const ResultDecided& decided, const ResultReport& report);
    // The rows each write changes, their values one row after the other.
    std::vector<SqlValue> accountRows() const;
    std::vector<SqlValue> monthRows() const;
    std::vector<SqlValue> sessionRows() const;
    void writeLists(SqlTransaction& tx) const;
    // Every write in one statement, with arrays: one round trip to PostgreSQL.
    void writeArrays(SqlTransaction& tx) const;

    // Chooses between the joined array statements and the list statements.
    SqlDialect dialect_;
    // Passed unchanged to every Sql_RunList call.
    StatementLimits limits_;
    // A token whose session was not read (absent, or expired on PostgreSQL) has no entry, so
    // decide sees a null session.
    std::map<std::string, SessionState> sessions_;  // by token hash
    std::map<std::int64_t, AccountState> accounts_;
    // Keyed by account id and month text, so one account can hold figures for several months of
    // one batch.
    std::map<MonthKey, MonthState> months_;
    std::vector<SqlValue> resultLog_;  // the values of the result log's new rows, in order
};

void BatchState::read(SqlTransaction& tx,
                      const std::vector<std::optional<std::string>>& tokenHashes,
                      const std::vector<ResultReport>& reports, const ReportRules& rules) {
    // A set, so reports sharing a token ask for their session once. Reports without a token add
    // nothing.
    std::set<std::string> hashes;
    for (const auto& hash : tokenHashes) {
        if (hash) {
            hashes.insert(*hash);
        }
    }
    // Each distinct month of the reports' times is read once.
    std::set<std::string> months;
    for (const ResultReport& report : reports) {
        months.insert(Calendar_Month(report.now));
    }
    // The pace is checked against locked sessions, as when booking one by one.
    const bool lockSessions = rules.minSecondsPerHand > 0;
    if (dialect_ == SqlDialect::Postgres) {
        readJoined(tx, hashes, months, lockSessions, rules);
        return;
    }
    // The order matters: readAccounts takes its ids from sessions_, and readMonths takes its ids
    // from accounts_.
    readSessions(tx, hashes, lockSessions);
    readAccounts(tx, rules);
    readMonths(tx, months);
}

void BatchState::readSessions(SqlTransaction& tx, const std::set<std::string>& hashes, bool lock) {
    // Rows come back in token_hash order. With the lock, the dialect's locking clause follows the
    // sort.
    const std::string tail =
        ") ORDER BY token_hash" + std::string(lock ? Sql_ForUpdate(dialect_) : "");
    // Each distinct hash becomes one value of the IN list.
    const std::vector<SqlValue> values(hashes.begin(), hashes.end());
    for (const SqlRow& row : Sql_RunList(tx,
                                         {"SELECT token_hash, account_id, expires_at, "
                                          "last_result_at FROM sessions WHERE token_hash IN (",
                                          "?", tail},
                                         {}, values, limits_)) {
        // Stored as account id, expiry and last result time. Every session found is kept, even an
        // expired one.
        sessions_[Sql_Text(row, 0)].row = {Sql_Int(row, 1), Sql_Int(row, 2), Sql_Int(row, 3)};
    }
}

void BatchState::readAccounts(SqlTransaction& tx, const ReportRules& rules) {
    std::set<std::int64_t> ids;
    // Only sessions still valid at rules.sessionsValidAt name an account to read. An expired
    // session finds its account only when a valid session of the batch names the same one.
    for (const auto& [hash, session] : sessions_) {
        if (session.row.expiresAt > rules.sessionsValidAt) {
            ids.insert(session.row.accountId);
        }
    }
    // The ids come from a set, so they are ascending and each appears once.
    for (AccountRow& row : Accounts_LockByIds(tx, dialect_, {ids.begin(), ids.end()}, limits_)) {
        // Taken before the row is moved out.
        const std::int64_t id = row.id;
        accounts_[id].row = std::move(row);
    }
}

void BatchState::readMonths(SqlTransaction& tx, const std::set<std::string>& months) {
    std::vector<SqlValue> ids;
    // Figures are asked for only for accounts that were read; the others are never booked.
    for (const auto& [id, account] : accounts_) {
        ids.emplace_back(id);
    }
    // One list statement per month, with the month as its fixed parameter $1.
    for (const std::string& month : months) {
        for (const SqlRow& row :
             Sql_RunList(tx,
                         {"SELECT account_id, money_won, wins, losses, draws, mission_wins "
                          "FROM monthly_stats WHERE month = $1 AND account_id IN (",
                          "?", ")"},
                         {month}, ids, limits_)) {
            // Months with no stored row stay absent; decide then starts them from default figures.
            months_[{Sql_Int(row, 0), month}].figures = Results_MonthOfRow(row, 1);
        }
    }
}

// Only sessions still valid are read: the others book nothing, as when they are not found. The
// accounts are locked in id order (the rows are locked as they leave the sort).
void BatchState::readJoined(SqlTransaction& tx, const std::set<std::string>& hashes,
                            const std::set<std::string>& months, bool lockSessions,
                            const ReportRules& rules) {
    // Built once. $1 is the array of hashes, $2 the validity time and $3 the array of months. The
    // LEFT JOIN yields one row per session and stored month, or one row with null month columns
    // when the account has none of the batch's months.
    static const std::string select =
        "SELECT s.token_hash, s.account_id, s.expires_at, s.last_result_at, " +
        Accounts_Columns("a.") +
        ", m.month, m.money_won, m.wins, m.losses, m.draws, m.mission_wins "
        "FROM sessions s JOIN accounts a ON a.id = s.account_id "
        "LEFT JOIN monthly_stats m ON m.account_id = a.id "
        "AND m.month = ANY (CAST($3 AS TEXT[])) "
        "WHERE s.token_hash = ANY (CAST($1 AS TEXT[])) AND s.expires_at > $2 "
        "ORDER BY a.id FOR UPDATE OF a";
    // Turns the clause into FOR UPDATE OF a, s, which locks the session rows as well.
    static const std::string selectLockingSessions = select + ", s";
    // Columns 0 to 3 belong to the session, the account's columns start at 4, and the month's
    // columns follow them.
    constexpr std::size_t kAccount = 4;
    constexpr std::size_t kMonth = kAccount + kAccountColumnCount;
    const std::vector<SqlRow> rows =
        tx.run(lockSessions ? selectLockingSessions : select,
               {Sql_ArrayLiteral({hashes.begin(), hashes.end()}), rules.sessionsValidAt,
                Sql_ArrayLiteral({months.begin(), months.end()})});
    for (const SqlRow& row : rows) {
        const std::int64_t id = Sql_Int(row, 1);
        sessions_[Sql_Text(row, 0)].row = {id, Sql_Int(row, 2), Sql_Int(row, 3)};
        // An account seen in several rows (several months, or several sessions) is taken from its
        // first row only.
        if (!accounts_.contains(id)) {
            accounts_[id].row = Accounts_OfRow(row, kAccount);
        }
        // A null month column is the LEFT JOIN finding no stats row for that account.
        if (row[kMonth]) {
            months_[{id, *row[kMonth]}].figures = Results_MonthOfRow(row, kMonth + 1);
        }
    }
}

// An account that was not read, or a null session, gives null.
AccountState* BatchState::accountOf(const SessionState* session) {
    if (session == nullptr) {
        return nullptr;
    }
    const auto account = accounts_.find(session->row.accountId);
    return account == accounts_.end() ? nullptr : &account->second;
}

ReportOutcome BatchState::decide(const ResultReport& report,
                                 const std::optional<std::string>& tokenHash,
                                 const ReportRules& rules) {
    // A report without a token, or with a session that was not read, goes on with a null session.
    const auto found = tokenHash ? sessions_.find(*tokenHash) : sessions_.end();
    SessionState* session = found == sessions_.end() ? nullptr : &found->second;
    AccountState* account = accountOf(session);
    // Session and account are dereferenced past this point, so every case where either is null
    // must come back from Report_SessionRefusal as a refusal.
    if (const auto refusal = Report_SessionRefusal(
            session ? &session->row : nullptr, account ? &account->row : nullptr, report, rules)) {
        return *refusal;
    }
    // operator[] adds default figures when no row was read for this account and month. Booking
    // then makes it a new row for the upsert.
    MonthState& month = months_[{account->row.id, Calendar_Month(report.now)}];
    const auto decision = Results_Decide(account->row, month.figures, report.payload);
    // A refused result changes nothing held, so later reports see the state as it was before it.
    if (const auto* refused = std::get_if<ResultRefused>(&decision)) {
        return *refused;
    }
    book(*session, *account, month, std::get<ResultDecided>(decision), report);
    // The account as booked, with the balance this report left.
    return account->row;
}

void BatchState::book(SessionState& session, AccountState& account, MonthState& month,
                      const ResultDecided& decided, const ResultReport& report) {
    // Later reports of the same account in this batch decide against these new values.
    account = {decided.account, true};
    month = {decided.month, true};
    session.row.lastResultAt = report.now;
    session.booked = true;
    const ResultPayload& r = report.payload;
    // Six values per new row, in the column order of the results insert: account id, report time,
    // the outcome as a one-character string, amount, mission as 0 or 1, and balance after.
    resultLog_.insert(resultLog_.end(),
                      {account.row.id, report.now, std::string(1, r.outcome), r.amount,
                       std::int64_t{r.missionMet}, account.row.balance});
}

void BatchState::write(SqlTransaction& tx) const {
    // Every booking adds a log row, so an empty log means nothing is marked booked either.
    if (resultLog_.empty()) {
        return;
    }
    if (dialect_ == SqlDialect::Postgres) {
        writeArrays(tx);
    } else {
        writeLists(tx);
    }
}

// Six values per booked account, in the order the updates number them: columns 1 to 6 of the
// VALUES list, or $1 to $6 of the array statement.
std::vector<SqlValue> BatchState::accountRows() const {
    std::vector<SqlValue> values;
    for (const auto& [id, account] : accounts_) {
        if (account.booked) {
            const AccountRow& a = account.row;
            values.insert(values.end(), {id, a.balance, a.wins, a.losses, a.draws, a.missionWins});
        }
    }
    return values;
}

// Eight values per booked month, in the insert's column order.
std::vector<SqlValue> BatchState::monthRows() const {
    std::vector<SqlValue> values;
    for (const auto& [key, month] : months_) {
        if (month.booked) {
            const MonthFigures& m = month.figures;
            values.insert(values.end(), {key.first, key.second, m.wins, m.losses, m.draws,
                                         m.missionWins, m.moneyWon, m.rankKey});
        }
    }
    return values;
}

std::vector<SqlValue> BatchState::sessionRows() const {
    std::vector<SqlValue> values;
    for (const auto& [hash, session] : sessions_) {
        if (session.booked) {
            values.insert(values.end(), {hash, session.row.lastResultAt});
        }
    }
    return values;
}

// Every figure is replaced with the batch's value, which already includes the row read earlier.
constexpr std::string_view kUpsertMonths =
    " ON CONFLICT (account_id, month) DO UPDATE SET wins = excluded.wins, "
    "losses = excluded.losses, draws = excluded.draws, mission_wins = excluded.mission_wins, "
    "money_won = excluded.money_won, rank_key = excluded.rank_key";

// The VALUES lists that the updates join name their columns column1, column2, ... on both
// stores; their numbers are cast, as PostgreSQL would otherwise take them for text.
void BatchState::writeLists(SqlTransaction& tx) const {
    Sql_RunList(tx,
                {"UPDATE accounts SET balance = v.column2, wins = v.column3, "
                 "losses = v.column4, draws = v.column5, mission_wins = v.column6 FROM (VALUES ",
                 "(CAST(? AS BIGINT), ?, CAST(? AS BIGINT), CAST(? AS BIGINT), "
                 "CAST(? AS BIGINT), CAST(? AS BIGINT))",
                 ") AS v WHERE accounts.id = v.column1"},
                {}, accountRows(), limits_);
    // Sql_RunList takes the tail as a std::string.
    const std::string upsert(kUpsertMonths);
    Sql_RunList(tx,
                {"INSERT INTO monthly_stats (account_id, month, wins, losses, draws, "
                 "mission_wins, money_won, rank_key) VALUES ",
                 "(?, ?, ?, ?, ?, ?, ?, ?)", upsert},
                {}, monthRows(), limits_);
    // No tail: the result log only ever gets new rows.
    Sql_RunList(tx,
                {"INSERT INTO results (account_id, reported_at, outcome, amount, mission, "
                 "balance_after) VALUES ",
                 "(?, ?, ?, ?, ?, ?)", ""},
                {}, resultLog_, limits_);
    Sql_RunList(tx,
                {"UPDATE sessions SET last_result_at = v.column2 FROM (VALUES ",
                 "(?, CAST(? AS BIGINT))", ") AS v WHERE sessions.token_hash = v.column1"},
                {}, sessionRows(), limits_);
}

// Data-modifying WITH: every part runs, once and to the end, on the transaction's rows.
void BatchState::writeArrays(SqlTransaction& tx) const {
    // Built once. The 22 parameters are 6 account columns, 8 month columns, 6 log columns and 2
    // session columns, each one array.
    static const std::string statement =
        "WITH changed_accounts AS (UPDATE accounts SET balance = v.balance, wins = v.wins, "
        "losses = v.losses, draws = v.draws, mission_wins = v.mission_wins "
        "FROM unnest(CAST($1 AS BIGINT[]), CAST($2 AS TEXT[]), CAST($3 AS BIGINT[]), "
        "CAST($4 AS BIGINT[]), CAST($5 AS BIGINT[]), CAST($6 AS BIGINT[])) "
        "AS v (id, balance, wins, losses, draws, mission_wins) WHERE accounts.id = v.id), "
        "changed_months AS (INSERT INTO monthly_stats (account_id, month, wins, losses, draws, "
        "mission_wins, money_won, rank_key) SELECT * FROM unnest(CAST($7 AS BIGINT[]), "
        "CAST($8 AS TEXT[]), CAST($9 AS BIGINT[]), CAST($10 AS BIGINT[]), "
        "CAST($11 AS BIGINT[]), CAST($12 AS BIGINT[]), CAST($13 AS TEXT[]), "
        "CAST($14 AS TEXT[]))" +
        std::string(kUpsertMonths) +
        "), logged AS (INSERT INTO results (account_id, reported_at, outcome, amount, mission, "
        "balance_after) SELECT * FROM unnest(CAST($15 AS BIGINT[]), CAST($16 AS BIGINT[]), "
        "CAST($17 AS TEXT[]), CAST($18 AS TEXT[]), CAST($19 AS INTEGER[]), "
        "CAST($20 AS TEXT[]))) "
        "UPDATE sessions SET last_result_at = v.at FROM unnest(CAST($21 AS TEXT[]), "
        "CAST($22 AS BIGINT[])) AS v (token_hash, at) WHERE sessions.token_hash = v.token_hash";
    // Sql_ColumnArrays regroups the row-by-row values into one array per column; two booked
    // accounts give 12 values and so 6 arrays of 2. The order of the groups must follow the
    // parameter numbers.
    std::vector<SqlValue> values = Sql_ColumnArrays(accountRows(), 6);
    for (const auto& columns : {Sql_ColumnArrays(monthRows(), 8), Sql_ColumnArrays(resultLog_, 6),
                                Sql_ColumnArrays(sessionRows(), 2)}) {
        values.insert(values.end(), columns.begin(), columns.end());
    }
    tx.run(statement, values);
}

}  // namespace

std::vector<ReportOutcome> ResultBatch_Book(SqlTransaction& tx, SqlDialect dialect,
                                            const std::vector<ResultReport>& reports,
                                            const ReportRules& rules,
                                            const StatementLimits& limits) {
    std::vector<std::optional<std::string>> tokenHashes;
    for (const ResultReport& report : reports) {
        // Hashed once per report, at the same index, so read and decide use the same hash.
        tokenHashes.push_back(report.token ? std::optional(SessionToken_Hash(*report.token))
                                           : std::nullopt);
    }
    BatchState state(dialect, limits);
    state.read(tx, tokenHashes, reports, rules);
    std::vector<ReportOutcome> outcomes;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        outcomes.push_back(state.decide(reports[i], tokenHashes[i], rules));
    }
    // Runs after every report is decided, so each row is written once with its final values.
    state.write(tx);
    return outcomes;
}

}  // namespace matgo
