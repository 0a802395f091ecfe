// Booking a hand's result reported by the game: the balance, the lifetime counters, the month's
// statistics and the result log change together, or not at all.
//
// The rules (what is refused, how the figures change) are one pure decision, Results_Decide,
// shared by the booking of a single report and the booking of a whole batch
// (reports/batch_booking.h).
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "accounts/accounts.h"
#include "game/payload.h"
#include "store/database.h"

namespace matgo {

// The computer starts every hand with this balance: no hand can win more from it.
inline constexpr std::string_view kComputerHandBalance = "1000000";

struct ResultRefused {
    std::string message;  // Korean, for the user
};

// A user's figures of one month, and the rank key that places them in the month's ranking. A
// month without a game yet has all of them zero.
struct MonthFigures {
    std::string moneyWon = "0";
    std::int64_t wins = 0;
    std::int64_t losses = 0;
    std::int64_t draws = 0;
    std::int64_t missionWins = 0;
    std::string rankKey;
};

struct ResultDecided {
    AccountRow account;
    MonthFigures month;
};

// The account and month figures after booking the result, or why it is refused: a gain above
// the computer's balance, a loss above the user's balance, a mission win that is no win.
std::variant<ResultDecided, ResultRefused> Results_Decide(const AccountRow& account,
                                                          const MonthFigures& month,
                                                          const ResultPayload& result);

// Reads the month's figures columns (money_won, wins, losses, draws, mission_wins) from `first`.
MonthFigures Results_MonthOfRow(const SqlRow& row, std::size_t first);

// Books the result on the locked account row. A refused result changes nothing.
std::variant<AccountRow, ResultRefused> Results_Book(SqlTransaction& tx, const AccountRow& locked,
                                                     const ResultPayload& result, std::int64_t now);

}  // namespace matgo
