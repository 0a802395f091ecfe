/*
 * Loads one month's statistics joined to account names and orders them for display: most money won
 * first, then most wins, then name.
 */
#include "ranking.h"

#include <algorithm>

#include "money_text.h"

namespace matgo {

std::vector<RankEntry> Ranking_Month(SqlTransaction& tx, const std::string& month) {
    std::vector<RankEntry> entries;
    for (const SqlRow& row :
         tx.run("SELECT a.name, m.wins, m.losses, m.draws, m.money_won FROM monthly_stats m "
                "JOIN accounts a ON a.id = m.account_id WHERE m.month = $1",
                {month})) {
        // Rank starts at 0 and is set once the order is known.
        entries.push_back({0, Sql_Text(row, 0), Sql_Int(row, 1), Sql_Int(row, 2), Sql_Int(row, 3),
                           Sql_Text(row, 4)});
    }
    // Amounts are decimal text of any length, so the order is taken here rather than in SQL.
    std::sort(entries.begin(), entries.end(), [](const RankEntry& a, const RankEntry& b) {
        if (const int money = Money_Compare(a.moneyWon, b.moneyWon); money != 0) {
            return money > 0;
        }
        if (a.wins != b.wins) {
            return a.wins > b.wins;
        }
        return a.name < b.name;
    });
    // Ranks follow position, so ties on money and wins still get consecutive ranks in name order.
    // Draws and losses never change the order.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i].rank = static_cast<int>(i + 1);
    }
    return entries;
}

}  // namespace matgo
