/*
 * Strict UTF-8 decoding into code points, and encoding of one code point back to UTF-8.
 * Utf8_CodePoints asks sequenceOf about each lead byte: the sequence length, the lead's payload
 * bits and the least code point that length may carry. It then folds in six bits per continuation
 * byte and refuses the whole text at the first fault.
 */
#include "online/utf8_text.h"

namespace matgo {

namespace {

struct Sequence {
    int length;        // bytes of the sequence, 0 for a byte that cannot start one
    char32_t initial;  // the payload bits of the lead byte
    char32_t minimum;  // the smallest code point that needs this length
};

// A lead byte matches 0xxxxxxx, 110xxxxx, 1110xxxx or 11110xxx. Continuation bytes (10xxxxxx) and
// bytes from 0xF8 up get length 0.
Sequence sequenceOf(unsigned char lead) {
    if (lead < 0x80) {
        return {1, lead, 0};
    }
    if ((lead & 0xE0) == 0xC0) {
        return {2, lead & 0x1Fu, 0x80};
    }
    if ((lead & 0xF0) == 0xE0) {
        return {3, lead & 0x0Fu, 0x800};
    }
    if ((lead & 0xF8) == 0xF0) {
        return {4, lead & 0x07u, 0x10000};
    }
    return {0, 0, 0};
}

bool isSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

}  // namespace

std::optional<std::vector<char32_t>> Utf8_CodePoints(std::string_view text) {
    std::vector<char32_t> points;
    points.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const Sequence seq = sequenceOf(static_cast<unsigned char>(text[i]));
        // A sequence that would run past the end is refused before any continuation byte is read.
        if (seq.length == 0 || i + seq.length > text.size()) {
            return std::nullopt;
        }
        char32_t c = seq.initial;
        for (int k = 1; k < seq.length; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80) {
                return std::nullopt;
            }
            c = (c << 6) | (b & 0x3Fu);
        }
        // The minimum rejects overlong forms: C0 80 decodes to 0, below the 0x80 a two-byte form
        // needs. F4 90 80 80 gives 0x110000, which is over the limit.
        if (c < seq.minimum || c > 0x10FFFF || isSurrogate(c)) {
            return std::nullopt;
        }
        points.push_back(c);
        i += seq.length;
    }
    return points;
}

// The length is chosen by the same bounds as sequenceOf's minimums. For example, U+AC00 is written
// as EA B0 80.
void Utf8_Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace matgo
