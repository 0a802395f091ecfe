// The service's web pages: HTML in Korean, UTF-8, no scripts. Every text that comes from the
// store or a request is escaped. Site pages share one stylesheet and a header with the game's
// name; the panels the game embeds in its window stay small, self-contained HTML that the
// game's simple HTML view shows as it is.
#pragma once

#include <string>
#include <string_view>

namespace matgo {

std::string Html_Escape(std::string_view text);

// Escaped, with line ends as <br>.
std::string Html_Lines(std::string_view text);

// The relative way from the page at `path` back to the site's root: "./" at the top, "../" one
// folder down, and so on. Links stay relative so the service works behind a path prefix.
std::string Html_RootOf(std::string_view path);

// A page of the site at `root` (as Html_RootOf gives it): the header with the game's name and
// its links, then the body. Its title is "TITLE - 벨모라맞고", or the game's name alone for "".
std::string Html_Page(std::string_view title, std::string_view body, std::string_view root);

// A page the game shows in its window: no header, no outside stylesheet, small type.
std::string Html_Panel(std::string_view title, std::string_view body);

// A site page with one message and a link back to where the user came from.
std::string Html_Message(std::string_view title, std::string_view message,
                         std::string_view backLink, std::string_view root);

// The header the pages are sent with: no scripts, nothing from other sites.
inline constexpr const char* kPagePolicy =
    "default-src 'none'; img-src 'self'; style-src 'self' 'unsafe-inline'; font-src 'self'; "
    "form-action 'self'";

}  // namespace matgo
