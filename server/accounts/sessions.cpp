/*
 * Finds the account behind a session cookie's token by the token's stored hash, inside the
 * caller's transaction.
 */
#include "accounts/sessions.h"

#include "accounts/session_token.h"

namespace matgo {

std::optional<std::int64_t> Sessions_AccountOf(SqlTransaction& tx,
                                               const std::optional<std::string>& token,
                                               const std::string& name, std::int64_t now) {
    if (!token) {
        return std::nullopt;
    }
    // One query checks everything: the hash matches, expires_at is strictly after now, the name
    // matches and the account is not blocked; if any check fails, no row comes back.
    const std::vector<SqlRow> rows = tx.run(
        "SELECT s.account_id FROM sessions s JOIN accounts a ON a.id = s.account_id "
        "WHERE s.token_hash = $1 AND s.expires_at > $2 AND a.name = $3 AND a.blocked = 0",
        {SessionToken_Hash(*token), now, name});
    if (rows.empty()) {
        return std::nullopt;
    }
    return Sql_Int(rows.front(), 0);
}

}  // namespace matgo
