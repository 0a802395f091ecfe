// Accounts in the store: the figures the game shows and reports against, the item counts, the
// monthly contest entry, and the operator's switches (premium, blocked).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "store/database.h"
#include "store/sql_list.h"

namespace matgo {

constexpr int kItemKinds = 8;
inline constexpr std::string_view kNewAccountBalance = "100000";

struct AccountRow {
    std::int64_t id = 0;
    std::string name;
    std::string sex;
    int avatar = 1;
    std::string balance;
    std::int64_t wins = 0;
    std::int64_t losses = 0;
    std::int64_t draws = 0;
    std::int64_t missionWins = 0;
    bool premium = false;
    bool blocked = false;
    std::string lastTopupDay;
};

struct NewAccount {
    std::string name;
    std::string passwordHash;
    std::string sex = "M";
    int avatar = 1;
    std::string balance{kNewAccountBalance};
    bool premium = false;
    bool contest = false;
};

// The columns an AccountRow is read from, in order, each after the qualifier ("a." or "").
std::string Accounts_Columns(std::string_view qualifier);
inline constexpr std::size_t kAccountColumnCount = 12;
// The account in the row's columns from `first` on, read as Accounts_Columns names them.
AccountRow Accounts_OfRow(const SqlRow& row, std::size_t first);

// With lock, the row stays locked for changes until the transaction ends.
std::optional<AccountRow> Accounts_FindByName(SqlTransaction& tx, SqlDialect dialect,
                                              const std::string& name, bool lock);
std::optional<AccountRow> Accounts_FindById(SqlTransaction& tx, SqlDialect dialect, std::int64_t id,
                                            bool lock);
// The accounts of those ids (ascending, each once) that exist, in id order, locked for changes
// in that order: transactions that lock several accounts this way never wait in a circle.
std::vector<AccountRow> Accounts_LockByIds(SqlTransaction& tx, SqlDialect dialect,
                                           const std::vector<std::int64_t>& ids,
                                           const StatementLimits& limits);

// True when the name or one of the same key (see accounts/name_key.h) belongs to an account.
bool Accounts_NameTaken(SqlTransaction& tx, const std::string& name);
// False when the name is taken, or one of the same key (see accounts/name_key.h).
bool Accounts_Create(SqlTransaction& tx, const NewAccount& account, std::int64_t now);

void Accounts_SetBalance(SqlTransaction& tx, std::int64_t id, const std::string& balance);

bool Accounts_ContestEntered(SqlTransaction& tx, std::int64_t id, const std::string& month);
// False when the account had already entered that month.
bool Accounts_EnterContest(SqlTransaction& tx, std::int64_t id, const std::string& month,
                           std::int64_t now);

std::array<std::int64_t, kItemKinds> Accounts_ItemCounts(SqlTransaction& tx, std::int64_t id);
// Adds count (may be negative) to an item; false, and nothing changed, when the count would drop
// below zero.
bool Accounts_AddItems(SqlTransaction& tx, std::int64_t id, int index, std::int64_t count);

}  // namespace matgo
