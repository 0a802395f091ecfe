/*
 * Builds a text rank key for a month's stats row and reads rankings with it. Sorting the keys as
 * strings gives the ranking order: money won from most to least, then more wins first, then by
 * name. The key is stored in monthly_stats.rank_key. Ranking_Page reads a slice of a month's
 * ranking in key order, and Ranking_Own counts the keys below the user's key. Ranking_Refresh and
 * Ranking_FillKeys recompute keys from the stored money, wins and name.
 */
#include "reports/ranking.h"

#include <algorithm>
#include <limits>

namespace matgo {

namespace {

constexpr std::size_t kLengthDigits = 3;  // amounts are far shorter than 999 digits
constexpr std::size_t kWinsDigits = 19;   // the digits of the largest 64-bit count

// Pads with zeros to width; text already as long as width is left as it is.
std::string fixedDigits(std::int64_t value, std::size_t width) {
    std::string text = std::to_string(value);
    return std::string(width > text.size() ? width - text.size() : 0, '0') + text;
}

// The amount's part of the key, larger amounts first: won amounts ("0" and then more digits
// first, larger digits first), then nothing, then lost amounts (fewer digits first, smaller
// digits first).
std::string moneyPart(std::string_view moneyWon) {
    const bool lost = moneyWon.starts_with('-');
    std::string_view digits = lost ? moneyWon.substr(1) : moneyWon;
    // Leading zeros are dropped, so "007" ranks as "7", and "0", "-0" and "" all leave no digits.
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    const auto length = static_cast<std::int64_t>(digits.size());
    if (digits.empty()) {
        return "1";
    }
    if (lost) {
        // Smaller losses sort first: "-5" gives "20015" and "-45" gives "200245", and "2001" sorts
        // before "2002".
        return "2" + fixedDigits(length, kLengthDigits) + std::string(digits);
    }
    // Longer amounts get a smaller length part and each digit is inverted. "120" gives "0996879"
    // and "1200" gives "0995...", so 1200 sorts first.
    std::string part = "0" + fixedDigits(999 - length, kLengthDigits);
    for (const char digit : digits) {
        part += static_cast<char>('9' - (digit - '0'));
    }
    return part;
}

// Reads name, wins, losses, draws and money won from consecutive columns starting at first.
RankEntry entryOf(const SqlRow& row, std::size_t first, std::int64_t rank) {
    return {rank,
            Sql_Text(row, first),
            Sql_Int(row, first + 1),
            Sql_Int(row, first + 2),
            Sql_Int(row, first + 3),
            Sql_Text(row, first + 4)};
}

}  // namespace

std::string Ranking_Key(std::string_view moneyWon, std::int64_t wins, std::string_view name) {
    const std::int64_t most = std::numeric_limits<std::int64_t>::max();
    // Subtracting from the largest 64-bit value makes more wins sort first: 3 wins give
    // 9223372036854775804, padded to 19 digits. Negative wins count as 0.
    return moneyPart(moneyWon) + fixedDigits(most - std::max<std::int64_t>(wins, 0), kWinsDigits) +
           std::string(name);
}

std::vector<RankEntry> Ranking_Page(SqlTransaction& tx, const std::string& month,
                                    std::int64_t offset, std::int64_t count) {
    // The page is found along the index; only its own rows are read whole and joined to names.
    const std::vector<SqlRow> rows = tx.run(
        "SELECT a.name, m.wins, m.losses, m.draws, m.money_won FROM (SELECT account_id, wins, "
        "losses, draws, money_won, rank_key FROM monthly_stats WHERE month = $1 "
        "ORDER BY rank_key LIMIT $2 OFFSET $3) m JOIN accounts a ON a.id = m.account_id "
        "ORDER BY m.rank_key",
        {month, count, offset});
    std::vector<RankEntry> entries;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Ranks continue from the offset: with offset 100, the first row is rank 101.
        entries.push_back(entryOf(rows[i], 0, offset + static_cast<std::int64_t>(i) + 1));
    }
    return entries;
}

std::optional<RankEntry> Ranking_Own(SqlTransaction& tx, const std::string& month,
                                     const std::string& name) {
    const std::vector<SqlRow> rows = tx.run(
        "SELECT m.rank_key, a.name, m.wins, m.losses, m.draws, m.money_won FROM accounts a "
        "JOIN monthly_stats m ON m.account_id = a.id WHERE a.name = $1 AND m.month = $2",
        {name, month});
    // The name has no account, or the account has no stats row for the month.
    if (rows.empty()) {
        return std::nullopt;
    }
    // The rank is one more than the number of keys in the month strictly below the user's key.
    const std::int64_t ahead =
        Sql_Int(tx.run("SELECT COUNT(*) FROM monthly_stats WHERE month = $1 AND rank_key < $2",
                       {month, Sql_Text(rows.front(), 0)})
                    .at(0),
                0);
    return entryOf(rows.front(), 1, ahead + 1);
}

namespace {

constexpr std::string_view kMonthsWithNames =
    "SELECT m.account_id, m.month, m.money_won, m.wins, a.name FROM monthly_stats m "
    "JOIN accounts a ON a.id = m.account_id";

// Recomputes the key from the row's current money, wins and name.
void setKey(SqlTransaction& tx, const SqlRow& row) {
    tx.run("UPDATE monthly_stats SET rank_key = $3 WHERE account_id = $1 AND month = $2",
           {Sql_Int(row, 0), Sql_Text(row, 1),
            Ranking_Key(Sql_Text(row, 2), Sql_Int(row, 3), Sql_Text(row, 4))});
}

}  // namespace

void Ranking_Refresh(SqlTransaction& tx, std::int64_t accountId, const std::string& month) {
    for (const SqlRow& row :
         tx.run(std::string(kMonthsWithNames) + " WHERE m.account_id = $1 AND m.month = $2",
                {accountId, month})) {
        setKey(tx, row);
    }
}

void Ranking_FillKeys(SqlTransaction& tx) {
    // Only rows whose key is still the empty string are filled.
    for (const SqlRow& row : tx.run(std::string(kMonthsWithNames) + " WHERE m.rank_key = ''")) {
        setKey(tx, row);
    }
}

}  // namespace matgo
