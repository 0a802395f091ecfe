// The shipped NanumGothic faces and their licence, built into the program so that the service
// serves its web font without any file beside it.
#pragma once

#include <string_view>

namespace matgo {

std::string_view SiteFont_Regular();
std::string_view SiteFont_Bold();
std::string_view SiteFont_Licence();

}  // namespace matgo
