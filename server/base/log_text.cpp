/*
 * Makes text fit to write into a log line. Valid UTF-8 is kept except for characters that change
 * how a line shows, which become visible escapes, and text that is not UTF-8 is shown byte by
 * byte. LogText_Field also quotes the text and cuts it; LogText_Line only escapes.
 */
#include "base/log_text.h"

#include <cstdio>

#include "online/utf8_text.h"

namespace matgo {

namespace {

// Characters that change how a terminal or an editor shows the rest of the line.
bool isUnsafe(char32_t c) {
    // These are C0 controls, DEL and C1 controls, line and paragraph separators, zero-width and
    // direction marks, bidirectional embeddings, overrides and isolates, and the byte-order mark.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
           (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

void appendEscaped(std::string& out, char32_t c) {
    char escape[16];
    if (c == U'\n') {
        out += "\\n";
    } else if (c == U'\r') {
        out += "\\r";
    } else if (c == U'\t') {
        out += "\\t";
    } else if (c < 0x80) {
        std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(c));
        out += escape;
    } else {
        std::snprintf(escape, sizeof escape, "\\u{%04X}", static_cast<unsigned>(c));
        out += escape;
    }
}

// Bytes that are not UTF-8 are shown byte by byte.
std::string escapedBytes(std::string_view text, bool quoteSpecials) {
    std::string out;
    for (const char byte : text) {
        const auto b = static_cast<unsigned char>(byte);
        // In this fallback every byte from 0x7F up is escaped, so a broken UTF-8 sequence shows as
        // its \xNN bytes.
        if (b < 0x20 || b >= 0x7F || (quoteSpecials && (b == '"' || b == '\\'))) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(b));
            out += escape;
        } else {
            out += byte;
        }
    }
    return out;
}

std::string escaped(std::string_view text, bool quoteSpecials) {
    const auto codePoints = Utf8_CodePoints(text);
    if (!codePoints) {
        return escapedBytes(text, quoteSpecials);
    }
    std::string out;
    for (const char32_t c : *codePoints) {
        if (quoteSpecials && (c == U'"' || c == U'\\')) {
            out += '\\';
            out += static_cast<char>(c);
        } else if (isUnsafe(c)) {
            appendEscaped(out, c);
        } else {
            Utf8_Append(out, c);
        }
    }
    return out;
}

// The longest start of the text of at most `bytes` bytes that does not split a UTF-8 sequence.
std::string_view cut(std::string_view text, std::size_t bytes) {
    std::size_t end = bytes;
    // Steps back over continuation bytes (10xxxxxx) so that the cut falls before the first byte of
    // a sequence; text[end] is in range because the only call passes fewer bytes than the text
    // holds.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end);
}

}  // namespace

std::string LogText_Field(std::string_view text) {
    const bool tooLong = text.size() > kLogFieldBytes;
    // The cut comes before escaping, so an escaped field can run longer than kLogFieldBytes; "..."
    // inside the closing quote marks a cut.
    std::string out = "\"" + escaped(tooLong ? cut(text, kLogFieldBytes) : text, true);
    return out + (tooLong ? "...\"" : "\"");
}

std::string LogText_Line(std::string_view line) {
    return escaped(line, false);
}

}  // namespace matgo
