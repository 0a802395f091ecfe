/*
 * Dispatches the operator's commands other than "user" by their words and runs each against the
 * store: granting items, listing and deleting captures, and replacing the news. Each command
 * checks its input before opening a transaction, writes refusals to err and returns the exit
 * status.
 */
#include "admin/admin_commands.h"

#include <charconv>
#include <istream>
#include <iterator>
#include <limits>
#include <ostream>

#include "accounts/accounts.h"
#include "base/calendar.h"
#include "online/utf8_text.h"

namespace matgo {

namespace {

constexpr std::size_t kMaxNewsBytes = 64 * 1024;
constexpr std::int64_t kMaxGrant = 1000000;

// The whole text must be a decimal integer within low and high: "12x", "", a leading "+" or a
// value out of range all give nothing.
std::optional<std::int64_t> integerIn(const std::string& text, std::int64_t low,
                                      std::int64_t high) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

int grantItems(AdminContext& context, const CommandLine& line) {
    const auto& w = line.words;
    const auto index = integerIn(w[3], 0, kItemKinds - 1);
    // COUNT may be negative, down to -kMaxGrant, to take items away; a false from
    // Accounts_AddItems is reported as the user holding too few.
    const auto count = integerIn(w[4], -kMaxGrant, kMaxGrant);
    if (!index || !count) {
        context.err << "INDEX must be 0 to 7 and COUNT a whole number of at most " << kMaxGrant
                    << "\n";
        return 1;
    }
    const std::string outcome =
        Database_Transact(context.db, TxMode::Write, [&](SqlTransaction& tx) {
            const auto account = Accounts_FindByName(tx, context.db.dialect(), w[2], true);
            if (!account) {
                return std::string("no such user");
            }
            if (!Accounts_AddItems(tx, account->id, static_cast<int>(*index), *count)) {
                return std::string("the user holds fewer items than that");
            }
            return std::string();
        });
    // An empty outcome string means the grant went through; otherwise the string names the
    // refusal.
    if (!outcome.empty()) {
        context.err << outcome << ": " << w[2] << "\n";
        return 1;
    }
    return 0;
}

int setNews(AdminContext& context) {
    // All of standard input is read first, then checked for size and UTF-8 before anything is
    // written.
    std::string text(std::istreambuf_iterator<char>(context.in), {});
    if (text.size() > kMaxNewsBytes || !Utf8_CodePoints(text)) {
        context.err << "the news must be UTF-8 text of at most " << kMaxNewsBytes << " bytes\n";
        return 1;
    }
    context.db.transact(TxMode::Write, [&](SqlTransaction& tx) {
        // The news is a single row with id 1: the first set inserts it, and later sets overwrite
        // its body and time.
        tx.run(
            "INSERT INTO news (id, body, updated_at) VALUES (1, $1, $2) ON CONFLICT (id) "
            "DO UPDATE SET body = excluded.body, updated_at = excluded.updated_at",
            {text, context.now});
    });
    return 0;
}

int listCaptures(AdminContext& context) {
    const auto rows = Database_Transact(context.db, TxMode::Read, [](SqlTransaction& tx) {
        return tx.run(
            "SELECT c.id, a.name, c.uploaded_at FROM captures c JOIN accounts a "
            "ON a.id = c.account_id ORDER BY c.id");
    });
    context.out << "id\tname\tuploaded\n";
    for (const SqlRow& row : rows) {
        context.out << Sql_Int(row, 0) << '\t' << Sql_Text(row, 1) << '\t'
                    << Calendar_Day(Sql_Int(row, 2)) << '\n';
    }
    return 0;
}

int deleteCapture(AdminContext& context, const std::string& text) {
    const auto id = integerIn(text, 1, std::numeric_limits<std::int64_t>::max());
    // An ID that does not parse or is not positive skips the transaction and is reported like an
    // ID with no capture; RETURNING makes the result non-empty only when a row was deleted.
    const bool deleted =
        id && Database_Transact(context.db, TxMode::Write, [&](SqlTransaction& tx) {
            return !tx.run("DELETE FROM captures WHERE id = $1 RETURNING id", {*id}).empty();
        });
    if (!deleted) {
        context.err << "no such capture: " << text << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int Admin_Run(AdminContext& context, const CommandLine& line) {
    const auto& w = line.words;
    // Any line whose first word is "user" goes to Admin_User, which checks its own word count; the
    // other commands need exactly their words.
    if (!w.empty() && w[0] == "user") {
        return Admin_User(context, line);
    }
    if (w.size() == 5 && w[0] == "items" && w[1] == "grant") {
        return grantItems(context, line);
    }
    if (w.size() == 2 && w[0] == "capture" && w[1] == "list") {
        return listCaptures(context);
    }
    if (w.size() == 3 && w[0] == "capture" && w[1] == "delete") {
        return deleteCapture(context, w[2]);
    }
    if (w.size() == 2 && w[0] == "news" && w[1] == "set" && line.has("--stdin")) {
        return setNews(context);
    }
    context.err << kUsage;
    return 2;
}

}  // namespace matgo
