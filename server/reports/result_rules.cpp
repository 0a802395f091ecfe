/*
 * Books one reported hand. A pure decision checks the result and works out the account's new
 * balance, its lifetime counters and the month's figures with their rank key. Results_Book reads
 * the month's row, runs that decision, and writes the account, the month's row and one result log
 * row in the caller's transaction. Batch booking uses the same decision but keeps the figures in
 * memory instead of reading and writing them for each report.
 */
#include "reports/result_rules.h"

#include "base/calendar.h"
#include "base/money_text.h"
#include "reports/ranking.h"
#include "scoring/bcals/bcals.h"

namespace matgo {

namespace {

// Refuses in a fixed order: a gain above the computer's hand balance, then a balance that would
// fall below zero, then a mission on a hand that was not won. Example: a balance of 500 and an
// amount of -700 leave -200, which is refused.
std::optional<ResultRefused> implausibility(const AccountRow& account, const ResultPayload& r) {
    if (Money_Compare(r.amount, kComputerHandBalance) > 0) {
        return ResultRefused{"한 판에 얻을 수 있는 점수를 넘었습니다"};
    }
    if (Money_Compare(BCals_Add(account.balance, r.amount), "0") < 0) {
        return ResultRefused{"보유 점수보다 많이 잃을 수는 없습니다"};
    }
    if (r.missionMet && r.outcome != 'W') {
        return ResultRefused{"미션은 이긴 판에만 달성됩니다"};
    }
    return std::nullopt;
}

std::int64_t one(bool counts) {
    return counts ? 1 : 0;
}

void countOutcome(AccountRow& account, const ResultPayload& r) {
    account.wins += one(r.outcome == 'W');
    account.losses += one(r.outcome == 'L');
    account.draws += one(r.outcome == 'D');
    account.missionWins += one(r.missionMet);
}

// The month's figures and the rank key that places them in the month's ranking change together.
void countMonth(MonthFigures& month, const std::string& name, const ResultPayload& r) {
    month.moneyWon = BCals_Add(month.moneyWon, r.amount);
    month.wins += one(r.outcome == 'W');
    month.losses += one(r.outcome == 'L');
    month.draws += one(r.outcome == 'D');
    month.missionWins += one(r.missionMet);
    month.rankKey = Ranking_Key(month.moneyWon, month.wins, name);
}

}  // namespace

std::variant<ResultDecided, ResultRefused> Results_Decide(const AccountRow& account,
                                                          const MonthFigures& month,
                                                          const ResultPayload& result) {
    if (auto refused = implausibility(account, result)) {
        return *refused;
    }
    // Works on copies, so the caller's rows stay untouched; the month uses the account's name for
    // its rank key.
    ResultDecided decided{account, month};
    decided.account.balance = BCals_Add(account.balance, result.amount);
    countOutcome(decided.account, result);
    countMonth(decided.month, account.name, result);
    return decided;
}

// The column order must match the SELECTs that call it: money_won, then the four counters.
MonthFigures Results_MonthOfRow(const SqlRow& row, std::size_t first) {
    MonthFigures month;
    month.moneyWon = Sql_Text(row, first);
    month.wins = Sql_Int(row, first + 1);
    month.losses = Sql_Int(row, first + 2);
    month.draws = Sql_Int(row, first + 3);
    month.missionWins = Sql_Int(row, first + 4);
    return month;
}

std::variant<AccountRow, ResultRefused> Results_Book(SqlTransaction& tx, const AccountRow& locked,
                                                     const ResultPayload& result,
                                                     std::int64_t now) {
    const std::string month = Calendar_Month(now);
    // The account's lock keeps every other booking of its months out until this one commits.
    const std::vector<SqlRow> rows = tx.run(
        "SELECT money_won, wins, losses, draws, mission_wins FROM monthly_stats "
        "WHERE account_id = $1 AND month = $2",
        {locked.id, month});
    // No row yet for the month means this is the account's first hand of it, decided from zero
    // figures with money won "0".
    const auto decision = Results_Decide(
        locked, rows.empty() ? MonthFigures{} : Results_MonthOfRow(rows[0], 0), result);
    if (const auto* refused = std::get_if<ResultRefused>(&decision)) {
        return *refused;
    }
    const auto& [account, figures] = std::get<ResultDecided>(decision);
    tx.run(
        "UPDATE accounts SET balance = $2, wins = $3, losses = $4, draws = $5, "
        "mission_wins = $6 WHERE id = $1",
        {account.id, account.balance, account.wins, account.losses, account.draws,
         account.missionWins});
    // Upsert: the first booked hand of a month inserts its row, and later ones overwrite every
    // figure and the rank key with the decided totals.
    tx.run(
        "INSERT INTO monthly_stats (account_id, month, wins, losses, draws, mission_wins, "
        "money_won, rank_key) VALUES ($1, $2, $3, $4, $5, $6, $7, $8) "
        "ON CONFLICT (account_id, month) DO UPDATE SET wins = excluded.wins, "
        "losses = excluded.losses, draws = excluded.draws, mission_wins = excluded.mission_wins, "
        "money_won = excluded.money_won, rank_key = excluded.rank_key",
        {account.id, month, figures.wins, figures.losses, figures.draws, figures.missionWins,
         figures.moneyWon, figures.rankKey});
    // The log keeps the outcome as one character, the mission as 0 or 1, and the balance after
    // this hand.
    tx.run(
        "INSERT INTO results (account_id, reported_at, outcome, amount, mission, balance_after) "
        "VALUES ($1, $2, $3, $4, $5, $6)",
        {account.id, now, std::string(1, result.outcome), result.amount,
         std::int64_t{result.missionMet}, account.balance});
    return account;
}

}  // namespace matgo
