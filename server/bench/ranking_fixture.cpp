/*
 * Fills the store with made-up ranked players inside one write transaction, in chunks of
 * kRowsPerStatement. For each chunk, one multi-row statement inserts the accounts and returns
 * their ids, then a second inserts their month rows, looking the ids up by name. Each player's
 * name and figures follow from the index alone, so the same index always gives the same player.
 */
#include "ranking_fixture.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "accounts/name_key.h"
#include "reports/ranking.h"

namespace matgo::bench {

namespace {

// Small enough that binding the values by name (one search of the names each) stays cheap.
constexpr std::int64_t kRowsPerStatement = 25;

// "INSERT ... VALUES ($1, ..., $n), (...)" for `rows` rows of `columns` values.
std::string bulkInsert(const std::string& head, std::int64_t rows, int columns) {
    // Parameters are numbered on through all rows: 2 rows of 3 columns give "($1, $2, $3), ($4,
    // $5, $6)". Callers never pass 0 rows.
    std::string sql = head + " VALUES ";
    int parameter = 0;
    for (std::int64_t r = 0; r < rows; ++r) {
        sql += r == 0 ? "(" : ", (";
        for (int c = 0; c < columns; ++c) {
            sql += (c == 0 ? "$" : ", $") + std::to_string(++parameter);
        }
        sql += ")";
    }
    return sql;
}

// Adds players first .. first + rows - 1; returns their account ids by name.
std::map<std::string, std::int64_t> addAccounts(SqlTransaction& tx, std::int64_t first,
                                                std::int64_t rows) {
    std::vector<SqlValue> values;
    for (std::int64_t i = first; i < first + rows; ++i) {
        const std::string name = RankingFixture_Player(i).name;
        // Seven values per account, in the order of the seven columns named in the insert; the 7
        // passed to bulkInsert must match.
        values.insert(values.end(), {name, NameKey_Of(name), std::string("!"), std::string("M"),
                                     std::int64_t{1}, std::string("100000"), std::int64_t{0}});
    }
    std::map<std::string, std::int64_t> ids;
    for (const SqlRow& row :
         tx.run(bulkInsert("INSERT INTO accounts (name, name_key, password_hash, sex, avatar, "
                           "balance, created_at)",
                           rows, 7) +
                    " RETURNING id, name",
                values)) {
        // Ids are looked up by the returned name, so nothing depends on the order in which
        // RETURNING yields the rows.
        ids.emplace(Sql_Text(row, 1), Sql_Int(row, 0));
    }
    return ids;
}

void addMonths(SqlTransaction& tx, const std::string& month, std::int64_t first, std::int64_t rows,
               const std::map<std::string, std::int64_t>& ids) {
    std::vector<SqlValue> values;
    for (std::int64_t i = first; i < first + rows; ++i) {
        const RankedPlayer p = RankingFixture_Player(i);
        const std::string money = std::to_string(p.moneyWon);
        // ids.at throws if a name is missing, which aborts the transaction; the rank key is built
        // from the same money text that is stored.
        values.insert(values.end(), {ids.at(p.name), month, p.wins, p.losses, money,
                                     Ranking_Key(money, p.wins, p.name)});
    }
    tx.run(bulkInsert("INSERT INTO monthly_stats (account_id, month, wins, losses, money_won, "
                      "rank_key)",
                      rows, 6),
           values);
}

}  // namespace

RankedPlayer RankingFixture_Player(std::int64_t index) {
    char name[16];
    // The name is "rank" plus at least seven digits: index 42 gives "rank0000042".
    std::snprintf(name, sizeof name, "rank%07lld", static_cast<long long>(index));
    // 2001 amounts from -1,000,000 to 1,000,000 in steps of 1000, spread over the players.
    const std::int64_t steps = (index * 7919) % 2001 - 1000;
    return {name, (index * 31) % 50, (index * 17) % 40, steps * 1000};
}

void RankingFixture_Add(Database& db, const std::string& month, std::int64_t count) {
    db.transact(TxMode::Write, [&](SqlTransaction& tx) {
        for (std::int64_t first = 0; first < count; first += kRowsPerStatement) {
            // The last chunk may be shorter: a count of 60 gives chunks of 25, 25 and 10.
            const std::int64_t rows = std::min(kRowsPerStatement, count - first);
            addMonths(tx, month, first, rows, addAccounts(tx, first, rows));
        }
    });
}

}  // namespace matgo::bench
