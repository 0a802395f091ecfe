// The month's ranking: users ordered by the money they won in the month (net of losses), then by
// wins, then by name.
//
// Each row of monthly_stats carries its place in that order as one text, the rank key, kept up
// with every booked result; an index on (month, rank key) hands out the ranking in order, so a
// page of it costs the same however many users played. Amounts are decimal text of any length,
// which SQL cannot order, so the key spells the order out byte by byte (compared as bytes: the
// column has the "C" collation on PostgreSQL, SQLite compares text as bytes).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/database.h"

namespace matgo {

struct RankEntry {
    std::int64_t rank = 0;
    std::string name;
    std::int64_t wins = 0;
    std::int64_t losses = 0;
    std::int64_t draws = 0;
    std::string moneyWon;
};

// The rank key of a user's month: ascending keys are the ranking order. moneyWon is a
// canonical amount (base/money_text.h).
std::string Ranking_Key(std::string_view moneyWon, std::int64_t wins, std::string_view name);

// `count` entries of the month's ranking from the one at `offset` (0 is the first).
std::vector<RankEntry> Ranking_Page(SqlTransaction& tx, const std::string& month,
                                    std::int64_t offset, std::int64_t count);

// The user's entry of the month, rank included; nothing without a game in the month.
std::optional<RankEntry> Ranking_Own(SqlTransaction& tx, const std::string& month,
                                     const std::string& name);

// Brings the account's rank key of the month up to date with its figures, for whoever changes
// them other than the result booking (which sets the key itself).
void Ranking_Refresh(SqlTransaction& tx, std::int64_t accountId, const std::string& month);

// Sets the rank key of every stored month that has none: in a store kept before there were rank
// keys, or months an operator wrote into the store by hand.
void Ranking_FillKeys(SqlTransaction& tx);

}  // namespace matgo
