// The store step of the sign-in: the account, the user's player record, the game settings and
// the rule switches from the login reply's fields (or the offline values), then the game window's
// set-up.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/game.h"

namespace matgo {

// Fields 0..11 of a login reply.
using LoginFields = std::array<std::string, 12>;

// The values used when the service does not answer.
LoginFields Login_OfflineFields();
void Login_Store(Game& game, const LoginFields& fields, std::string_view typedName,
                 std::string_view password);

}  // namespace matgo
