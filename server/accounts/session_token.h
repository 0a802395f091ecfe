// Session cookies. The login issues a random token in the cookie "MATGOSESSION"; the store keeps
// only its hash, so a copy of the store opens no session.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace matgo {

inline constexpr std::string_view kSessionCookie = "MATGOSESSION";
constexpr long long kSessionSeconds = 24 * 60 * 60;

// 32 random bytes as 64 lower-case hex digits.
std::string SessionToken_New();

// The hex BLAKE2b-256 hash under which a token is stored.
std::string SessionToken_Hash(std::string_view token);

// The token of the session cookie in a "Cookie" request header; nothing when there is none or
// it is not 64 hex digits.
std::optional<std::string> SessionToken_FromCookieHeader(std::string_view header);

// The "Set-Cookie" value that hands a token to the game. A service reached over https marks the
// cookie Secure, so that the token never travels in clear.
std::string SessionToken_SetCookie(std::string_view token, bool secure);

}  // namespace matgo
