// The pages of a refused or failed request: a page of the site, styled, whose ways back lead to
// the site's root from the folder of the address asked for, in words a visitor understands.
#pragma once

#include <string_view>

#include "http/http_message.h"

namespace matgo {

void ErrorPage_Send(HttpResponse& response, int status, std::string_view path);

}  // namespace matgo
