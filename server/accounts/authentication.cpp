/*
 * Authenticates in two transactions around a slow hash check. A read transaction fetches the
 * account's hash and blocked flag, plus the failure count for this account and address key. The
 * hash is then verified with no transaction open. A write transaction re-reads the account under a
 * row lock, checks refusals again and records the outcome: a wrong password upserts a failure row,
 * a success clears it and runs onSuccess in that same transaction. Failure rows older than
 * kForgetFailuresSeconds are ignored when read and purged when the next wrong password is written.
 */
#include "accounts/authentication.h"

#include <algorithm>
#include <utility>

#include "base/log_text.h"
#include "base/rate_limit.h"

namespace matgo {

namespace {

constexpr std::int64_t kFirstLockSeconds = 60;
constexpr std::int64_t kLongestLockSeconds = 3600;

// A count of wrong passwords in a row that is not touched for this long is forgotten.
constexpr std::int64_t kForgetFailuresSeconds = 24 * 60 * 60;

struct Credentials {
    std::int64_t id = 0;
    std::string hash;
    bool blocked = false;
};

struct Failures {
    std::int64_t failed = 0;
    std::int64_t lockedUntil = 0;
};

// column is spliced into the SQL text, so callers pass only the fixed names "name" or "id"; the
// key itself is bound as $1.
std::optional<Credentials> credentialsOf(SqlTransaction& tx, SqlDialect dialect,
                                         const SqlValue& key, std::string_view column, bool lock) {
    std::string sql = "SELECT id, password_hash, blocked FROM accounts WHERE ";
    sql += column;
    sql += " = $1";
    if (lock) {
        sql += Sql_ForUpdate(dialect);
    }
    const std::vector<SqlRow> rows = tx.run(sql, {key});
    if (rows.empty()) {
        return std::nullopt;
    }
    return Credentials{Sql_Int(rows[0], 0), Sql_Text(rows[0], 1), Sql_Int(rows[0], 2) != 0};
}

Failures failuresOf(SqlTransaction& tx, std::int64_t accountId, const std::string& address,
                    std::int64_t now) {
    // A row whose last failure is a day or more old reads as no failures, so a stale count or lock
    // is ignored even before it is deleted.
    const std::vector<SqlRow> rows = tx.run(
        "SELECT failed, locked_until FROM login_failures "
        "WHERE account_id = $1 AND address = $2 AND last_failed_at > $3",
        {accountId, address, now - kForgetFailuresSeconds});
    if (rows.empty()) {
        return {};
    }
    return {Sql_Int(rows[0], 0), Sql_Int(rows[0], 1)};
}

// The outcome that stands before any password is looked at.
std::optional<AuthResult> standingRefusal(const Credentials& c, const Failures& f,
                                          std::int64_t now) {
    // Blocked takes precedence over a running lock and carries lockedSeconds 0.
    if (c.blocked) {
        return AuthResult{AuthOutcome::Blocked, c.id, 0};
    }
    if (f.lockedUntil > now) {
        return AuthResult{AuthOutcome::Locked, c.id, f.lockedUntil - now};
    }
    return std::nullopt;
}

std::int64_t lockSeconds(std::int64_t failed) {
    // With kFreeWrongPasswords at 4, the fifth wrong password gives 0 doublings and 60 s, the
    // sixth 120 s and the seventh 240 s. The eleventh gives 6 doublings, or 3840 s, which the
    // outer min cuts to 3600. Capping doublings at 6 keeps the shift small for any count.
    const std::int64_t doublings = std::min<std::int64_t>(failed - kFreeWrongPasswords - 1, 6);
    return std::min(kFirstLockSeconds << doublings, kLongestLockSeconds);
}

AuthResult recordWrongPassword(SqlTransaction& tx, const Credentials& c, const Failures& f,
                               const std::string& address, std::int64_t now) {
    const std::int64_t failed = f.failed + 1;
    std::int64_t lockedUntil = 0;
    if (failed > kFreeWrongPasswords) {
        lockedUntil = now + lockSeconds(failed);
    }
    // Purges this account's expired rows from every address, so the table keeps only failures
    // within the forgetting window.
    tx.run("DELETE FROM login_failures WHERE account_id = $1 AND last_failed_at <= $2",
           {c.id, now - kForgetFailuresSeconds});
    // Upsert keyed by account and address: the first failure inserts, later ones overwrite the
    // count, the lock and the time.
    tx.run(
        "INSERT INTO login_failures (account_id, address, failed, locked_until, last_failed_at) "
        "VALUES ($1, $2, $3, $4, $5) ON CONFLICT (account_id, address) DO UPDATE SET "
        "failed = excluded.failed, locked_until = excluded.locked_until, "
        "last_failed_at = excluded.last_failed_at",
        {c.id, address, failed, lockedUntil, now});
    if (lockedUntil > 0) {
        // lockStarted marks that this very failure began the lock, which the log line words
        // differently.
        return {AuthOutcome::Locked, c.id, lockedUntil - now, true};
    }
    return {AuthOutcome::WrongPassword, c.id, 0};
}

}  // namespace

AuthResult Authenticate(Database& db, PasswordHasher& hasher, const std::string& name,
                        const std::string& password, const std::string& address, std::int64_t now,
                        const AuthSuccess& onSuccess) {
    // Failures are keyed by RateLimit_AddressKey of the address, not by the raw address.
    const std::string from = RateLimit_AddressKey(address);
    const auto found = Database_Transact(db, TxMode::Read, [&](SqlTransaction& tx) {
        auto credentials = credentialsOf(tx, db.dialect(), name, "name", false);
        const Failures failures =
            credentials ? failuresOf(tx, credentials->id, from, now) : Failures{};
        return std::pair(credentials, failures);
    });
    if (!found.first) {
        // Unknown name returns the default AuthResult (UnknownName, id 0); nothing is recorded,
        // since there is no account row.
        return {};
    }
    if (auto refusal = standingRefusal(*found.first, found.second, now)) {
        return *refusal;
    }
    // The slow hash runs outside any transaction; the outcome is then recorded against the
    // account as it stands by then.
    const bool matches = hasher.verify(found.first->hash, password);
    return Database_Transact(db, TxMode::Write, [&](SqlTransaction& tx) -> AuthResult {
        // Re-reading by id with a row lock makes concurrent checks of one account wait for each
        // other before counting failures. An account gone since the read gives UnknownName.
        const auto current = credentialsOf(tx, db.dialect(), found.first->id, "id", true);
        if (!current) {
            return {};
        }
        if (current->hash != found.first->hash) {
            // The password was reset meanwhile: the check was against the old one.
            return {AuthOutcome::WrongPassword, current->id, 0};
        }
        // Failures are read again under the lock, since another check may have recorded one after
        // the read transaction.
        const Failures failures = failuresOf(tx, current->id, from, now);
        if (auto refusal = standingRefusal(*current, failures, now)) {
            return *refusal;
        }
        if (!matches) {
            return recordWrongPassword(tx, *current, failures, from, now);
        }
        if (failures.failed != 0) {
            // Deletes only when a count exists, which spares a write on the usual path.
            tx.run("DELETE FROM login_failures WHERE account_id = $1 AND address = $2",
                   {current->id, from});
        }
        if (onSuccess) {
            onSuccess(tx, current->id);
        }
        return {AuthOutcome::Ok, current->id, 0};
    });
}

std::string Authentication_Message(const AuthResult& result) {
    switch (result.outcome) {
        case AuthOutcome::Ok:
            return {};
        case AuthOutcome::UnknownName:
            return "접속하신 정보와 일치하는 회원이 존재하지 않습니다";
        case AuthOutcome::WrongPassword:
            return "비밀번호가 올바르지 않습니다";
        case AuthOutcome::Locked:
            // Minutes round up: 61 s left shows 2, 60 s shows 1.
            return "비밀번호를 여러 번 잘못 입력하셨습니다. " +
                   std::to_string((result.lockedSeconds + 59) / 60) +
                   "분 후에 다시 접속해 주십시오";
        case AuthOutcome::Blocked:
            return "이용이 정지된 계정입니다. 운영자에게 문의해 주십시오";
    }
    return {};
}

std::string Authentication_LogLine(const AuthResult& result, std::string_view what,
                                   const std::string& name, const std::string& address) {
    // Name and address pass through LogText_Field before being joined into the line.
    const std::string who = LogText_Field(name) + " from " + LogText_Field(address);
    const std::string refused = std::string(what) + " refused: ";
    switch (result.outcome) {
        case AuthOutcome::Ok:
            return {};
        case AuthOutcome::UnknownName:
            return refused + "unknown name " + who;
        case AuthOutcome::WrongPassword:
            return refused + "wrong password for " + who;
        case AuthOutcome::Locked:
            if (result.lockStarted) {
                return std::string(what) + ": " + who + " locked for " +
                       std::to_string(result.lockedSeconds) + " s after repeated wrong passwords";
            }
            return refused + who + " is locked for " + std::to_string(result.lockedSeconds) +
                   " s more";
        case AuthOutcome::Blocked:
            return refused + who + " is blocked by the operator";
    }
    return {};
}

}  // namespace matgo
