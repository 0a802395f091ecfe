// The service's web pages: plain HTML in Korean, UTF-8, no scripts. Every text that comes from
// the store or a request is escaped.
#pragma once

#include <string>
#include <string_view>

namespace matgo {

std::string Html_Escape(std::string_view text);

// Escaped, with line ends as <br>.
std::string Html_Lines(std::string_view text);

// A whole page; `compact` for the small panels the game embeds (no margins, small type).
std::string Html_Page(std::string_view title, std::string_view body, bool compact = false);

// A page with one message and a link back to where the user came from.
std::string Html_Message(std::string_view title, std::string_view message,
                         std::string_view backLink);

// The header the pages are sent with: no scripts, no foreign content.
inline constexpr const char* kPagePolicy =
    "default-src 'none'; img-src 'self'; style-src 'unsafe-inline'; form-action 'self'";

}  // namespace matgo
