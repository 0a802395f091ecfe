/*
 * Books one reported hand on an account, inside the caller's transaction. Results_Book first
 * checks the report against the locked row through implausibility, and a refusal returns before
 * anything is written. Otherwise it adds the amount to the balance, raises the lifetime counters
 * and writes the accounts row. It then updates the month's statistics together with a new rank
 * key, and appends a row to the results log that carries the new balance. Amounts and balances are
 * decimal strings, compared and added with the Money_Compare and BCals_Add helpers.
 */
#include "results.h"

#include "calendar.h"
#include "money_text.h"
#include "ranking.h"
#include "scoring/bcals/bcals.h"

namespace matgo {

namespace {

// The first failed check is returned, so checks run in this order: too large a gain, a balance
// that would go below zero, then a mission on a hand not won. The sum with the balance is what is
// tested: with a balance of 500, an amount of -600 is refused, while -500 leaves exactly 0 and
// passes.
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

void countOutcome(AccountRow& account, const ResultPayload& r) {
    // For 'W', 'L' or 'D', exactly one of the three counters grows by one; any other outcome
    // character changes none of them.
    account.wins += r.outcome == 'W' ? 1 : 0;
    account.losses += r.outcome == 'L' ? 1 : 0;
    account.draws += r.outcome == 'D' ? 1 : 0;
    account.missionWins += r.missionMet ? 1 : 0;
}

// The month's figures and the rank key that places them in the month's ranking change together.
void bookMonth(SqlTransaction& tx, const AccountRow& account, const ResultPayload& r,
               std::int64_t now) {
    const std::string month = Calendar_Month(now);
    // Creates the month's row with its default zeros on the account's first report of the month
    // and leaves an existing row as it is, so the SELECT below always finds one row.
    tx.run("INSERT INTO monthly_stats (account_id, month) VALUES ($1, $2) ON CONFLICT DO NOTHING",
           {account.id, month});
    const std::vector<SqlRow> rows =
        tx.run("SELECT money_won, wins FROM monthly_stats WHERE account_id = $1 AND month = $2",
               {account.id, month});
    // money_won is a decimal string, so it is read and summed here rather than in SQL. The new
    // wins is computed here too, because Ranking_Key needs the new values.
    const std::string moneyWon = BCals_Add(Sql_Text(rows.at(0), 0), r.amount);
    const std::int64_t wins = Sql_Int(rows.at(0), 1) + (r.outcome == 'W' ? 1 : 0);
    tx.run(
        "UPDATE monthly_stats SET wins = $3, losses = losses + $4, draws = draws + $5, "
        "mission_wins = mission_wins + $6, money_won = $7, rank_key = $8 "
        "WHERE account_id = $1 AND month = $2",
        {account.id, month, wins, std::int64_t{r.outcome == 'L'}, std::int64_t{r.outcome == 'D'},
         std::int64_t{r.missionMet}, moneyWon, Ranking_Key(moneyWon, wins, account.name)});
}

}  // namespace

std::variant<AccountRow, ResultRefused> Results_Book(SqlTransaction& tx, const AccountRow& locked,
                                                     const ResultPayload& result,
                                                     std::int64_t now) {
    // A refusal returns before anything runs on tx, so a refused report changes nothing.
    if (auto refused = implausibility(locked, result)) {
        return *refused;
    }
    // Works on a copy: the returned row is the booked state, while locked keeps the values as they
    // were read.
    AccountRow account = locked;
    account.balance = BCals_Add(account.balance, result.amount);
    countOutcome(account, result);
    tx.run(
        "UPDATE accounts SET balance = $2, wins = $3, losses = $4, draws = $5, "
        "mission_wins = $6 WHERE id = $1",
        {account.id, account.balance, account.wins, account.losses, account.draws,
         account.missionWins});
    bookMonth(tx, account, result, now);
    tx.run(
        "INSERT INTO results (account_id, reported_at, outcome, amount, mission, balance_after) "
        "VALUES ($1, $2, $3, $4, $5, $6)",
        {account.id, now, std::string(1, result.outcome), result.amount,
         std::int64_t{result.missionMet}, account.balance});
    return account;
}

}  // namespace matgo
