// The sessions a login opens, as the requests that come with its cookie check them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "store/database.h"

namespace matgo {

// The account a valid session of that name belongs to: the token's session has not expired at
// `now` and belongs to the account of that name, which is not blocked.
std::optional<std::int64_t> Sessions_AccountOf(SqlTransaction& tx,
                                               const std::optional<std::string>& token,
                                               const std::string& name, std::int64_t now);

}  // namespace matgo
