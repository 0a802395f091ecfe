/*
 * Decodes and encodes percent-escaped text, and splits multipart/form-data bodies into parts.
 * HttpForm_Decode undoes "%XX" escapes and, for form values, "+"; the connection also uses it,
 * with plusIsBlank false, on request paths. HttpForm_Value searches an urlencoded body or query
 * for one key. HttpForm_Boundary reads the boundary from a Content-Type for HttpForm_Multipart,
 * which walks the body delimiter by delimiter. Each part's head is read by readPartHead, using
 * splitHeaderValue and parameter for Content-Disposition.
 */
#include "http/http_form.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace matgo {

namespace {

// Enough for the site's largest form (the capture upload: name, password, file).
constexpr std::size_t kMaxParts = 32;
// The most bytes of header lines a part may have; the search for its blank line looks no further,
// so a longer head fails.
constexpr std::size_t kMaxPartHead = 4096;
// The longest boundary multipart allows.
constexpr std::size_t kMaxBoundary = 70;

// Returns -1 for anything that is not a hex digit of either case, so callers test one sign.
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// Header names, media types and parameter names are compared without regard to ASCII case.
bool sameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

using Parameters = std::vector<std::pair<std::string_view, std::string_view>>;

// `type; key=value; key="quoted value"`: the type, then the parameters (quotes removed).
// Nothing when a quote is left open or a parameter has no "=".
std::optional<std::pair<std::string_view, Parameters>> splitHeaderValue(std::string_view text) {
    const std::size_t typeEnd = std::min(text.find(';'), text.size());
    std::pair<std::string_view, Parameters> result{trimmed(text.substr(0, typeEnd)), {}};
    std::size_t at = typeEnd;
    // Stops at the end of the text, or when only blanks follow the last ";", so a trailing ";" is
    // accepted.
    while (at < text.size() && !trimmed(text.substr(at + 1)).empty()) {
        const std::size_t equals = text.find('=', at + 1);
        // An "=" beyond the next ";" belongs to a later parameter, so this one has none. For
        // example, "a; flag; b=1" fails.
        if (equals == std::string_view::npos || equals > text.find(';', at + 1)) {
            return std::nullopt;
        }
        const std::string_view key = trimmed(text.substr(at + 1, equals - at - 1));
        std::size_t valueStart = equals + 1;
        while (valueStart < text.size() && text[valueStart] == ' ') {
            ++valueStart;
        }
        std::string_view value;
        if (valueStart < text.size() && text[valueStart] == '"') {
            const std::size_t close = text.find('"', valueStart + 1);
            if (close == std::string_view::npos) {
                return std::nullopt;
            }
            value = text.substr(valueStart + 1, close - valueStart - 1);
            // A quoted value may hold ";". Anything between the closing quote and the next ";" is
            // skipped.
            at = std::min(text.find(';', close), text.size());
        } else {
            at = std::min(text.find(';', valueStart), text.size());
            value = trimmed(text.substr(valueStart, at - valueStart));
        }
        result.second.emplace_back(key, value);
    }
    return result;
}

// Returns the first match. The pointer points into the vector, so it is valid only while that
// vector lives.
const std::string_view* parameter(const Parameters& parameters, std::string_view key) {
    for (const auto& [name, value] : parameters) {
        if (sameWord(name, key)) {
            return &value;
        }
    }
    return nullptr;
}

// Reads the header lines of one part into it; false when they are malformed.
bool readPartHead(std::string_view head, HttpFormPart& part) {
    bool disposed = false;
    while (!head.empty()) {
        const std::size_t lineEnd = std::min(head.find("\r\n"), head.size());
        const std::string_view line = head.substr(0, lineEnd);
        // The last line may lack "\r\n"; the min keeps remove_prefix within the text.
        head.remove_prefix(std::min(lineEnd + 2, head.size()));
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            return false;
        }
        const std::string_view name = trimmed(line.substr(0, colon));
        const std::string_view value = trimmed(line.substr(colon + 1));
        if (sameWord(name, "Content-Type")) {
            part.contentType = value;
        } else if (sameWord(name, "Content-Disposition")) {
            const auto split = splitHeaderValue(value);
            const std::string_view* fieldName = split ? parameter(split->second, "name") : nullptr;
            // The disposition must be form-data and must name its field. A "filename" parameter,
            // even an empty one, marks the part as a file.
            if (!fieldName || !sameWord(split->first, "form-data")) {
                return false;
            }
            part.name = *fieldName;
            const std::string_view* filename = parameter(split->second, "filename");
            part.file = filename != nullptr;
            part.filename = filename ? *filename : std::string_view();
            disposed = true;
        }
    }
    return disposed;
}

}  // namespace

std::string HttpForm_Decode(std::string_view text, bool plusIsBlank) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A "%" counts as an escape only with two hex digits after it. Otherwise it is copied, so
        // "%4" and "%zz" pass unchanged, while "%41" becomes "A".
        const int high = c == '%' && i + 2 < text.size() ? hexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(text[i + 2]) : -1;
        if (low >= 0) {
            decoded += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            decoded += plusIsBlank && c == '+' ? ' ' : c;
        }
    }
    return decoded;
}

std::string HttpForm_Encode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Letters, digits and -_.!~*'() stay as they are. Every other byte, space included,
        // becomes %XX in capitals, so "a b" becomes "a%20b".
        if (std::isalnum(byte) || std::string_view("-_.!~*'()").find(c) != std::string_view::npos) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 15];
        }
    }
    return encoded;
}

std::optional<std::string> HttpForm_Value(std::string_view text, std::string_view key) {
    while (!text.empty()) {
        // Splits the pairs on "&". A pair without "=" is a key with an empty value. Keys are
        // compared after decoding, so "a%20b=1" matches key "a b", and the first match wins.
        const std::size_t end = std::min(text.find('&'), text.size());
        const std::string_view pair = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::size_t equals = std::min(pair.find('='), pair.size());
        if (HttpForm_Decode(pair.substr(0, equals), true) == key) {
            return HttpForm_Decode(pair.substr(std::min(equals + 1, pair.size())), true);
        }
    }
    return std::nullopt;
}

std::optional<std::string> HttpForm_Boundary(std::string_view contentType) {
    // The type may be in any case, and the boundary may be quoted or not; it must have 1 to
    // kMaxBoundary characters.
    const auto split = splitHeaderValue(contentType);
    if (!split || !sameWord(split->first, "multipart/form-data")) {
        return std::nullopt;
    }
    const std::string_view* boundary = parameter(split->second, "boundary");
    if (!boundary || boundary->empty() || boundary->size() > kMaxBoundary) {
        return std::nullopt;
    }
    return std::string(*boundary);
}

std::optional<std::vector<HttpFormPart>> HttpForm_Multipart(std::string_view body,
                                                            std::string_view boundary) {
    if (boundary.empty() || boundary.size() > kMaxBoundary) {
        return std::nullopt;
    }
    const std::string delimiter = "--" + std::string(boundary);
    const std::string separator = "\r\n" + delimiter;
    // A preamble before the first delimiter is allowed, and ignored.
    std::size_t at = body.starts_with(delimiter) ? 0 : body.find(separator);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    // at now sits just past the first delimiter. What follows is either "--" (no parts) or "\r\n"
    // before a part's head.
    at += body.starts_with(delimiter) ? delimiter.size() : separator.size();
    std::vector<HttpFormPart> parts;
    int files = 0;
    // Ends at the closing delimiter's "--". Take "--B\r\nContent-Disposition: form-data;
    // name=\"x\"\r\n\r\n1\r\n--B--": it gives one part "x" with content "1". A body cut short
    // fails below, since an empty rest begins with neither "--" nor "\r\n".
    while (!body.substr(at).starts_with("--")) {
        // A part beyond the kMaxParts allowed makes the whole body fail, rather than being
        // dropped.
        if (!body.substr(at).starts_with("\r\n") || parts.size() == kMaxParts) {
            return std::nullopt;
        }
        at += 2;
        const std::size_t headEnd = body.substr(at, kMaxPartHead + 4).find("\r\n\r\n");
        HttpFormPart part;
        if (headEnd == std::string_view::npos || !readPartHead(body.substr(at, headEnd), part)) {
            return std::nullopt;
        }
        const std::size_t start = at + headEnd + 4;
        // A part's content runs to the next "\r\n--boundary". That CRLF belongs to the delimiter,
        // not to the content, and the same search also finds where the next part starts.
        const std::size_t end = body.find(separator, start);
        // A second part with a filename makes the whole body fail.
        if (end == std::string_view::npos || (part.file && ++files > 1)) {
            return std::nullopt;
        }
        part.content = body.substr(start, end - start);
        parts.push_back(part);
        at = end + separator.size();
    }
    return parts;
}

}  // namespace matgo
