// UTF-8 text as code points: the strict reading that the wire codec and the service's name rules
// rely on. Overlong forms, surrogates and values above U+10FFFF are not UTF-8 and are refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace matgo {

// The code points of the text, or nothing when the text is not well-formed UTF-8.
std::optional<std::vector<char32_t>> Utf8_CodePoints(std::string_view text);

// Appends one code point (at most U+10FFFF, not a surrogate) in UTF-8.
void Utf8_Append(std::string& out, char32_t codePoint);

}  // namespace matgo
