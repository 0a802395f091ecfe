// Booking a hand's result reported by the game: the balance, the lifetime counters, the month's
// statistics and the result log change together, or not at all.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "accounts.h"
#include "database.h"
#include "payload.h"

namespace matgo {

// The computer starts every hand with this balance: no hand can win more from it.
inline constexpr std::string_view kComputerHandBalance = "1000000";

struct ResultRefused {
    std::string message;  // Korean, for the user
};

// Books the result on the locked account row. Refuses, changing nothing, a gain above the
// computer's balance, a loss above the user's balance and a mission win that is no win.
std::variant<AccountRow, ResultRefused> Results_Book(SqlTransaction& tx, const AccountRow& locked,
                                                     const ResultPayload& result, std::int64_t now);

}  // namespace matgo
