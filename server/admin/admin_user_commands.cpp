/*
 * Runs the "user ..." operator commands: adding, showing and listing accounts, resetting
 * passwords, blocking, unblocking and setting balances. Passwords come from the first line of
 * standard input and must pass the account rules before they are hashed. Most changes go through
 * updateUser, which runs one UPDATE keyed by name and, as asked, deletes the account's sessions or
 * login-failure rows in the same transaction. Each handler returns 0, or 1 with the reason on err.
 */
#include <cstdio>
#include <istream>
#include <ostream>

#include "accounts/account_rules.h"
#include "accounts/accounts.h"
#include "accounts/index_score.h"
#include "admin/admin_commands.h"
#include "base/calendar.h"
#include "base/money_text.h"

namespace matgo {

namespace {

std::optional<std::string> readPassword(AdminContext& context) {
    std::string password;
    // Only the first line is read; a trailing '\r' from a CRLF line end is dropped so that it does
    // not become part of the password.
    std::getline(context.in, password);
    if (!password.empty() && password.back() == '\r') {
        password.pop_back();
    }
    if (const std::string problem = AccountRules_PasswordProblem(password); !problem.empty()) {
        context.err << "password refused: " << problem << "\n";
        return std::nullopt;
    }
    return password;
}

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Reads the options of "user add" into the account; false, with the reason on err, when one is
// not acceptable.
bool readNewAccount(AdminContext& context, const CommandLine& line, NewAccount& account) {
    account.sex = line.option("--sex").value_or("M");
    const std::string character = line.option("--character").value_or("1");
    // When an option is absent the defaults are sex M, character 1 and balance 100000.
    const auto balance = Money_ParseAmount(line.option("--balance").value_or("100000"));
    if (account.sex != "M" && account.sex != "F") {
        context.err << "--sex must be M or F\n";
        return false;
    }
    if (character.size() != 1 || character[0] < '0' || character[0] > '4') {
        context.err << "--character must be 0 to 4\n";
        return false;
    }
    // The parsed amount is text, and a leading '-' marks a negative amount, which is refused.
    if (!balance || balance->starts_with('-')) {
        context.err << "--balance must be a whole number of at least 0\n";
        return false;
    }
    account.avatar = character[0] - '0';
    account.balance = *balance;
    account.premium = line.has("--premium");
    account.contest = line.has("--contest");
    return true;
}

int addUser(AdminContext& context, const CommandLine& line, const std::string& name) {
    NewAccount account;
    account.name = name;
    if (const std::string problem = AccountRules_NameProblem(name); !problem.empty()) {
        context.err << "name refused: " << problem << "\n";
        return 1;
    }
    if (!readNewAccount(context, line, account)) {
        return 1;
    }
    const auto password = readPassword(context);
    if (!password) {
        return 1;
    }
    // The password is hashed before the write transaction opens, so the slow hash does not run
    // inside it.
    account.passwordHash = context.hasher.hash(*password);
    const bool created = Database_Transact(context.db, TxMode::Write, [&](SqlTransaction& tx) {
        // A false from Accounts_Create is reported as the name being taken.
        if (!Accounts_Create(tx, account, context.now)) {
            return false;
        }
        if (account.contest) {
            // The new account's id is read back by name inside the same transaction, so the
            // contest entry for the current month is written together with the account.
            const auto row = Accounts_FindByName(tx, context.db.dialect(), name, false);
            Accounts_EnterContest(tx, row->id, Calendar_Month(context.now), context.now);
        }
        return true;
    });
    if (!created) {
        context.err << "the name is taken: " << name << "\n";
        return 1;
    }
    return 0;
}

int showUser(AdminContext& context, const std::string& name) {
    std::string json;
    context.db.transact(TxMode::Read, [&](SqlTransaction& tx) {
        const auto a = Accounts_FindByName(tx, context.db.dialect(), name, false);
        if (!a) {
            // An empty json string is how a missing user is signalled out of the lambda.
            json.clear();
            return;
        }
        const bool contest = Accounts_ContestEntered(tx, a->id, Calendar_Month(context.now));
        std::string items;
        for (std::int64_t count : Accounts_ItemCounts(tx, a->id)) {
            // The counts are joined by commas, for example 3,0,1.
            items += (items.empty() ? "" : ",") + std::to_string(count);
        }
        // The balance goes in quoted, as a JSON string; indexScore is computed here from wins,
        // losses and draws, and contest comes from this month's entry.
        json = "{\"name\":" + jsonString(a->name) + ",\"sex\":" + jsonString(a->sex) +
               ",\"character\":" + std::to_string(a->avatar) +
               ",\"balance\":" + jsonString(a->balance) + ",\"wins\":" + std::to_string(a->wins) +
               ",\"losses\":" + std::to_string(a->losses) +
               ",\"draws\":" + std::to_string(a->draws) +
               ",\"missionWins\":" + std::to_string(a->missionWins) +
               ",\"indexScore\":" + std::to_string(IndexScore(a->wins, a->losses, a->draws)) +
               ",\"premium\":" + (a->premium ? "true" : "false") +
               ",\"contest\":" + (contest ? "true" : "false") +
               ",\"blocked\":" + (a->blocked ? "true" : "false") + ",\"items\":[" + items + "]}";
    });
    if (json.empty()) {
        context.err << "no such user: " << name << "\n";
        return 1;
    }
    context.out << json << "\n";
    return 0;
}

// What an UPDATE of an account ends besides: its sessions, its wrong-password locks.
enum class Afterwards { Nothing, EndSessions, EndLocks, EndSessionsAndLocks };

// Runs an UPDATE on the account; 1 with a message when there is no such user.
int updateUser(AdminContext& context, const std::string& name, const std::string& set,
               const std::vector<SqlValue>& extra, Afterwards afterwards) {
    // EndSessionsAndLocks sets both flags, and Nothing sets neither.
    const bool endSessions =
        afterwards == Afterwards::EndSessions || afterwards == Afterwards::EndSessionsAndLocks;
    const bool endLocks =
        afterwards == Afterwards::EndLocks || afterwards == Afterwards::EndSessionsAndLocks;
    // $1 is always the name, and the extra values follow as $2 onward to match the placeholders in
    // set.
    std::vector<SqlValue> values = {name};
    values.insert(values.end(), extra.begin(), extra.end());
    const bool found = Database_Transact(context.db, TxMode::Write, [&](SqlTransaction& tx) {
        // RETURNING id yields a row only when an account of that name exists, and that id keys the
        // deletions that follow.
        const auto rows =
            tx.run("UPDATE accounts SET " + set + " WHERE name = $1 RETURNING id", values);
        if (!rows.empty() && endSessions) {
            tx.run("DELETE FROM sessions WHERE account_id = $1", {Sql_Int(rows.front(), 0)});
        }
        if (!rows.empty() && endLocks) {
            tx.run("DELETE FROM login_failures WHERE account_id = $1", {Sql_Int(rows.front(), 0)});
        }
        return !rows.empty();
    });
    if (!found) {
        context.err << "no such user: " << name << "\n";
        return 1;
    }
    return 0;
}

int resetPassword(AdminContext& context, const std::string& name) {
    const auto password = readPassword(context);
    if (!password) {
        return 1;
    }
    // A new password ends every session of the account and clears its wrong-password locks.
    return updateUser(context, name, "password_hash = $2", {context.hasher.hash(*password)},
                      Afterwards::EndSessionsAndLocks);
}

// One line per account, by name: name, balance, wins, losses, draws and the account's state
// (locked while wrong passwords from some address keep it locked for that address).
int listUsers(AdminContext& context) {
    const auto rows = Database_Transact(context.db, TxMode::Read, [](SqlTransaction& tx) {
        return tx.run(
            "SELECT name, balance, wins, losses, draws, blocked, "
            "(SELECT COALESCE(MAX(locked_until), 0) FROM login_failures "
            "WHERE login_failures.account_id = accounts.id) FROM accounts ORDER BY name");
    });
    context.out << "name\tbalance\twins\tlosses\tdraws\tstate\n";
    for (const SqlRow& row : rows) {
        const bool blocked = Sql_Int(row, 5) != 0;
        // Blocked takes precedence over locked, and locked means some lock ends after now.
        const bool locked = Sql_Int(row, 6) > context.now;
        context.out << Sql_Text(row, 0) << '\t' << Sql_Text(row, 1) << '\t' << Sql_Int(row, 2)
                    << '\t' << Sql_Int(row, 3) << '\t' << Sql_Int(row, 4) << '\t'
                    << (blocked  ? "blocked"
                        : locked ? "locked"
                                 : "active")
                    << '\n';
    }
    return 0;
}

int setBalance(AdminContext& context, const std::string& name, const std::string& amount) {
    const auto balance = Money_ParseAmount(amount);
    if (!balance || balance->starts_with('-')) {
        context.err << "the balance must be a whole number of at least 0\n";
        return 1;
    }
    // A balance change leaves sessions and locks alone.
    return updateUser(context, name, "balance = $2", {*balance}, Afterwards::Nothing);
}

}  // namespace

int Admin_User(AdminContext& context, const CommandLine& line) {
    const auto& w = line.words;
    if (w.size() == 2 && w[1] == "list") {
        return listUsers(context);
    }
    // set-balance is matched before the three-word check because it takes four words.
    if (w.size() == 4 && w[1] == "set-balance") {
        return setBalance(context, w[2], w[3]);
    }
    if (w.size() != 3) {
        context.err << kUsage;
        return 2;
    }
    const std::string& name = w[2];
    // add and reset-password need --password-stdin; without it they fall through to the usage text
    // with status 2.
    if (w[1] == "add" && line.has("--password-stdin")) {
        return addUser(context, line, name);
    }
    if (w[1] == "show") {
        return showUser(context, name);
    }
    if (w[1] == "reset-password" && line.has("--password-stdin")) {
        return resetPassword(context, name);
    }
    if (w[1] == "block") {
        // Blocking ends the account's sessions at once, and unblocking clears its wrong-password
        // locks.
        return updateUser(context, name, "blocked = 1", {}, Afterwards::EndSessions);
    }
    if (w[1] == "unblock") {
        return updateUser(context, name, "blocked = 0", {}, Afterwards::EndLocks);
    }
    context.err << kUsage;
    return 2;
}

}  // namespace matgo
