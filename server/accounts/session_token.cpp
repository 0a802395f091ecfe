/*
 * Makes random session tokens as lower-case hex and hashes a token into the hex key the store
 * looks it up by. The cookie functions read a token back out of a Cookie header and write the
 * Set-Cookie value. Only well-formed 64-digit tokens come back from a header.
 */
#include "accounts/session_token.h"

#include <sodium.h>

#include <algorithm>

namespace matgo {

namespace {

constexpr std::size_t kTokenBytes = 32;

std::string hexOf(const unsigned char* bytes, std::size_t size) {
    // sodium_bin2hex writes a terminating NUL, so the string gets one byte more, which is dropped
    // afterwards.
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, size);
    hex.pop_back();
    return hex;
}

bool isToken(std::string_view text) {
    // Upper-case hex digits do not match, so "ABC..." of the right length is still refused.
    return text.size() == kTokenBytes * 2 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

std::string SessionToken_New() {
    unsigned char bytes[kTokenBytes];
    randombytes_buf(bytes, sizeof bytes);
    return hexOf(bytes, sizeof bytes);
}

std::string SessionToken_Hash(std::string_view token) {
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()),
                       token.size(), nullptr, 0);
    return hexOf(digest, sizeof digest);
}

std::optional<std::string> SessionToken_FromCookieHeader(std::string_view header) {
    while (!header.empty()) {
        // The last pair has no ';', so find gives npos and the end becomes the header's size; the
        // prefix removal is clamped the same way, which empties the header and ends the loop.
        const std::size_t end = std::min(header.find(';'), header.size());
        const std::string_view pair = trimmed(header.substr(0, end));
        header.remove_prefix(std::min(end + 1, header.size()));
        const std::size_t equals = pair.find('=');
        if (equals != std::string_view::npos && pair.substr(0, equals) == kSessionCookie) {
            const std::string_view value = pair.substr(equals + 1);
            // A cookie of this name with a malformed value is skipped and later pairs are still
            // tried: for "MATGOSESSION=x; MATGOSESSION=<64 hex digits>" the second value is
            // returned.
            if (isToken(value)) {
                return std::string(value);
            }
        }
    }
    return std::nullopt;
}

std::string SessionToken_SetCookie(std::string_view token, bool secure) {
    return std::string(kSessionCookie) + "=" + std::string(token) +
           "; Path=/; HttpOnly; SameSite=Strict; Max-Age=" + std::to_string(kSessionSeconds) +
           (secure ? "; Secure" : "");
}

}  // namespace matgo
