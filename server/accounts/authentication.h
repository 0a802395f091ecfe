// Checking a name and password, shared by the game's login and the web pages' forms. Wrong
// passwords are counted per account and client address: from the fifth in a row on, the account
// is locked for that address for a while that doubles with every further wrong password
// (1 minute, 2, 4, ... up to an hour); a right password from the address clears its count. So
// whoever knows a name cannot lock its player out from elsewhere. An account the operator
// blocked never signs in.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "accounts/password_hash.h"
#include "store/database.h"

namespace matgo {

enum class AuthOutcome { Ok, UnknownName, WrongPassword, Locked, Blocked };

struct AuthResult {
    AuthOutcome outcome = AuthOutcome::UnknownName;
    std::int64_t accountId = 0;
    std::int64_t lockedSeconds = 0;  // with Locked: how long the lock still lasts
    bool lockStarted = false;        // with Locked: this wrong password began the lock
};

constexpr std::int64_t kFreeWrongPasswords = 4;

// Runs onSuccess in the transaction that records a successful check, so that a sign-in and
// what it sets up are one change.
using AuthSuccess = std::function<void(SqlTransaction&, std::int64_t accountId)>;

AuthResult Authenticate(Database& db, PasswordHasher& hasher, const std::string& name,
                        const std::string& password, const std::string& address, std::int64_t now,
                        const AuthSuccess& onSuccess);

// The Korean message for a failed check.
std::string Authentication_Message(const AuthResult& result);

// The service log's line for a failed check made by `what` ("login", a form's path): who was
// refused from where and why, or how long the lock just begun lasts. Never the password.
std::string Authentication_LogLine(const AuthResult& result, std::string_view what,
                                   const std::string& name, const std::string& address);

}  // namespace matgo
