// The site's web font (Velmora Gothic: WOFF2 subsets of the shipped NanumGothic faces, made at
// build time) and the font's licence, built into the program so that the service serves them
// without any file beside it.
#pragma once

#include <string_view>

namespace matgo {

std::string_view SiteFont_Regular();
std::string_view SiteFont_Bold();
std::string_view SiteFont_Licence();

}  // namespace matgo
