// What a game name and a password may hold. Both travel in "|"- and "^"-joined payloads through
// code page 949, so a separator would forge fields and a character the code page lacks could
// never be sent by the game.
#pragma once

#include <string>
#include <string_view>

namespace matgo {

constexpr std::size_t kNameMinCharacters = 2;
constexpr std::size_t kNameMaxCharacters = 12;
constexpr std::size_t kPasswordMinCharacters = 4;
constexpr std::size_t kPasswordMaxCharacters = 64;

// The reason (Korean, for the user) why the text is not a valid game name, or "" when it is:
// 2 to 12 characters, none of "|", "^", blanks or control characters, all in code page 949, no
// mix of Latin, Greek and Cyrillic letters.
std::string AccountRules_NameProblem(std::string_view name);

// The same for a password: 4 to 64 characters, no "|", "^" or control characters.
std::string AccountRules_PasswordProblem(std::string_view password);

}  // namespace matgo
