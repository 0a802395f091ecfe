// The shift of the web payloads (Net_Encode, Net_Decode) and the form in which shifted text
// travels between the game and its service.
//
// Each character of a text is taken as its code-page 949 value v: 0..127 for a single-byte
// character, (lead byte x 256 + trail byte) - 65536 for a double-byte one (a negative number). The
// shift moves v by the key k (at most 128): w = v + k, and a single-byte w above 255 wraps to
// w - 255. On the wire each shifted value is one Unicode character in UTF-8: code unit u = w for a
// single-byte value, u = w + 65536 for a double-byte one, and a u in the surrogate range
// 0xD800..0xDFFF (no valid code point) goes as U+10000 + (u - 0xD800). Decoding undoes every step
// exactly, wrap included, so any text that code page 949 can hold survives the trip unchanged.
//
// Texts on this side are UTF-8. Both directions refuse (return nothing) instead of guessing: a
// text that is not UTF-8 or holds a character code page 949 lacks (an emoji, most Hanja outside
// KS X 1001) cannot be encoded, and a wire text that is not UTF-8 or names a value that is no
// code-page-949 character cannot be decoded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace matgo {

// Keys above this are used as this; keys below 0 as 0 (no shift).
constexpr int kNetMaxShiftKey = 128;

// The shift of one code-page value, and its exact reverse for every value the shift produces.
std::int32_t Net_ShiftValue(std::int32_t value, int key);
std::int32_t Net_UnshiftValue(std::int32_t shifted, int key);

// UTF-8 text -> wire text (UTF-8). The request body is "sdata=" followed by this text as it is.
std::optional<std::string> Net_Encode(std::string_view text, int key);

// Wire text (UTF-8) -> the UTF-8 text that was encoded.
std::optional<std::string> Net_Decode(std::string_view wire, int key);

}  // namespace matgo
