// Text bound for the service's log. Names and messages in a log line may come from anyone who
// can send a request: they are quoted and escaped so that every event stays one readable line
// (no line breaks, terminal escape sequences or invisible direction changes get through), and
// cut short so that no request can write much.
#pragma once

#include <string>
#include <string_view>

namespace matgo {

// At most this many bytes of a field's text reach the log.
constexpr std::size_t kLogFieldBytes = 64;

// The text in double quotes, with '"', '\\' and every control or format character written as an
// escape (\n, \xNN, \u{NNNN}); bytes that are not UTF-8 as \xNN. Cut after kLogFieldBytes with
// "...".
std::string LogText_Field(std::string_view text);

// A whole line made safe: control and format characters and bytes that are not UTF-8 escaped as
// in a field, nothing quoted or cut.
std::string LogText_Line(std::string_view line);

}  // namespace matgo
