/*
 * Reads and writes account rows through a SqlTransaction. Every account read uses one SELECT built
 * from kColumnNames, and Accounts_OfRow decodes columns at fixed offsets in that same order, so
 * the list and the decoder must change together. Single lookups share findOne, which appends the
 * dialect's row lock on request; Accounts_LockByIds locks several rows in id order. Creation,
 * contest entry and item changes report through their return value whether a row was actually
 * inserted or changed.
 */
#include "accounts/accounts.h"

#include "accounts/name_key.h"

namespace matgo {

namespace {

constexpr std::string_view kColumnNames[] = {
    "id",     "name",  "sex",          "avatar",  "balance", "wins",
    "losses", "draws", "mission_wins", "premium", "blocked", "last_topup_day"};

// A column added or removed without updating kAccountColumnCount stops the build; the offsets in
// Accounts_OfRow still have to be edited by hand.
static_assert(std::size(kColumnNames) == kAccountColumnCount);

const std::string& selectColumns() {
    // Built once on first use and reused; the trailing space lets a WHERE clause be appended
    // directly.
    static const std::string sql = "SELECT " + Accounts_Columns("") + " FROM accounts ";
    return sql;
}

std::optional<AccountRow> findOne(SqlTransaction& tx, SqlDialect dialect, std::string_view where,
                                  const SqlValue& key, bool lock) {
    std::string sql = selectColumns();
    sql += where;
    if (lock) {
        // The lock clause goes after the WHERE clause, at the end of the statement.
        sql += Sql_ForUpdate(dialect);
    }
    const std::vector<SqlRow> rows = tx.run(sql, {key});
    if (rows.empty()) {
        return std::nullopt;
    }
    // Only the first row is decoded; any further rows are ignored.
    return Accounts_OfRow(rows.front(), 0);
}

}  // namespace

std::string Accounts_Columns(std::string_view qualifier) {
    std::string columns;
    for (const std::string_view name : kColumnNames) {
        // No separator before the first column: with qualifier "a." this gives "a.id, a.name,
        // ...".
        columns += columns.empty() ? "" : ", ";
        columns += qualifier;
        columns += name;
    }
    return columns;
}

AccountRow Accounts_OfRow(const SqlRow& row, std::size_t first) {
    AccountRow account;
    account.id = Sql_Int(row, first);
    account.name = Sql_Text(row, first + 1);
    account.sex = Sql_Text(row, first + 2);
    account.avatar = static_cast<int>(Sql_Int(row, first + 3));
    account.balance = Sql_Text(row, first + 4);
    account.wins = Sql_Int(row, first + 5);
    account.losses = Sql_Int(row, first + 6);
    account.draws = Sql_Int(row, first + 7);
    account.missionWins = Sql_Int(row, first + 8);
    // premium and blocked are stored as integers; any nonzero value reads as true.
    account.premium = Sql_Int(row, first + 9) != 0;
    account.blocked = Sql_Int(row, first + 10) != 0;
    account.lastTopupDay = Sql_Text(row, first + 11);
    return account;
}

std::optional<AccountRow> Accounts_FindByName(SqlTransaction& tx, SqlDialect dialect,
                                              const std::string& name, bool lock) {
    return findOne(tx, dialect, "WHERE name = $1", name, lock);
}

std::optional<AccountRow> Accounts_FindById(SqlTransaction& tx, SqlDialect dialect, std::int64_t id,
                                            bool lock) {
    return findOne(tx, dialect, "WHERE id = $1", id, lock);
}

std::vector<AccountRow> Accounts_LockByIds(SqlTransaction& tx, SqlDialect dialect,
                                           const std::vector<std::int64_t>& ids,
                                           const StatementLimits& limits) {
    const std::string head = selectColumns() + "WHERE id IN (";
    // ORDER BY id makes the rows lock in ascending id order, which the header's promise of no
    // circular waits rests on.
    const std::string tail = ") ORDER BY id" + std::string(Sql_ForUpdate(dialect));
    const std::vector<SqlValue> values(ids.begin(), ids.end());
    std::vector<AccountRow> accounts;
    // The ids go to Sql_RunList as bound values, with the "?" piece between head and tail, under
    // the given statement limits.
    for (const SqlRow& row : Sql_RunList(tx, {head, "?", tail}, {}, values, limits)) {
        accounts.push_back(Accounts_OfRow(row, 0));
    }
    return accounts;
}

bool Accounts_NameTaken(SqlTransaction& tx, const std::string& name) {
    // Compares folded keys, not raw names, so a name that folds to an existing key counts as
    // taken.
    return !tx.run("SELECT 1 FROM accounts WHERE name_key = $1", {NameKey_Of(name)}).empty();
}

bool Accounts_Create(SqlTransaction& tx, const NewAccount& account, std::int64_t now) {
    // ON CONFLICT DO NOTHING with RETURNING yields no row when the insert conflicts, so a taken
    // name turns into false without an error.
    const std::vector<SqlRow> rows = tx.run(
        "INSERT INTO accounts (name, name_key, password_hash, sex, avatar, balance, premium, "
        "created_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8) ON CONFLICT DO NOTHING RETURNING id",
        {account.name, NameKey_Of(account.name), account.passwordHash, account.sex,
         std::int64_t{account.avatar}, account.balance, std::int64_t{account.premium ? 1 : 0},
         now});
    if (rows.empty()) {
        return false;
    }
    const std::int64_t id = Sql_Int(rows.front(), 0);
    // Every new account gets one items row per kind with quantity 0. Accounts_AddItems only
    // updates existing rows, so without these rows it would return false.
    for (int index = 0; index < kItemKinds; ++index) {
        tx.run("INSERT INTO items (account_id, item_index, quantity) VALUES ($1, $2, 0)",
               {id, std::int64_t{index}});
    }
    return true;
}

void Accounts_SetBalance(SqlTransaction& tx, std::int64_t id, const std::string& balance) {
    tx.run("UPDATE accounts SET balance = $2 WHERE id = $1", {id, balance});
}

bool Accounts_ContestEntered(SqlTransaction& tx, std::int64_t id, const std::string& month) {
    return !tx.run("SELECT 1 FROM contest_entries WHERE account_id = $1 AND month = $2",
                   {id, month})
                .empty();
}

bool Accounts_EnterContest(SqlTransaction& tx, std::int64_t id, const std::string& month,
                           std::int64_t now) {
    // Same conflict idiom: an existing entry for that account and month returns no row, giving
    // false.
    return !tx.run(
                  "INSERT INTO contest_entries (account_id, month, entered_at) "
                  "VALUES ($1, $2, $3) ON CONFLICT DO NOTHING RETURNING account_id",
                  {id, month, now})
                .empty();
}

std::array<std::int64_t, kItemKinds> Accounts_ItemCounts(SqlTransaction& tx, std::int64_t id) {
    std::array<std::int64_t, kItemKinds> counts{};
    for (const SqlRow& row :
         tx.run("SELECT item_index, quantity FROM items WHERE account_id = $1", {id})) {
        const std::int64_t index = Sql_Int(row, 0);
        // Rows with an index outside 0 to kItemKinds-1 are skipped; kinds with no row stay at 0.
        if (index >= 0 && index < kItemKinds) {
            counts[index] = Sql_Int(row, 1);
        }
    }
    return counts;
}

bool Accounts_AddItems(SqlTransaction& tx, std::int64_t id, int index, std::int64_t count) {
    // The guard quantity + $3 >= 0 makes the update match no row when the result would go
    // negative. For example, quantity 2 with count -3 stays 2 and returns false. A missing items
    // row also gives false.
    return !tx.run(
                  "UPDATE items SET quantity = quantity + $3 "
                  "WHERE account_id = $1 AND item_index = $2 AND quantity + $3 >= 0 "
                  "RETURNING quantity",
                  {id, std::int64_t{index}, count})
                .empty();
}

}  // namespace matgo
