#include "online/wire_codec.h"

#include <iconv.h>

#include <algorithm>

#include "online/utf8_text.h"

namespace matgo {

namespace {

constexpr std::int32_t kDoubleByteOffset = 65536;
constexpr char32_t kSurrogateFirst = 0xD800;
constexpr char32_t kSurrogateLast = 0xDFFF;
constexpr char32_t kRemappedFirst = 0x10000;

int limitedKey(int key) {
    return std::clamp(key, 0, kNetMaxShiftKey);
}

// One conversion between UTF-8 and code page 949. Both spell ASCII the same, and most texts
// on the wire are ASCII alone: those are copied without opening a descriptor. Otherwise a
// descriptor per call: iconv descriptors keep state and must not be shared between the
// service's threads.
std::optional<std::string> convert(const char* to, const char* from, std::string_view input) {
    if (std::all_of(input.begin(), input.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return std::string(input);
    }
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    std::string output(input.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char* out = output.data();
    std::size_t outLeft = output.size();
    const std::size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
    const bool complete =
        rc != static_cast<std::size_t>(-1) && inLeft == 0 &&
        iconv(cd, nullptr, nullptr, &out, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    if (!complete) {
        return std::nullopt;
    }
    output.resize(output.size() - outLeft);
    return output;
}

char32_t wireCharacter(std::int32_t shifted) {
    const auto unit = static_cast<char32_t>(shifted >= 0 ? shifted : shifted + kDoubleByteOffset);
    if (unit >= kSurrogateFirst && unit <= kSurrogateLast) {
        return kRemappedFirst + (unit - kSurrogateFirst);
    }
    return unit;
}

// The shifted value a wire character carries; nothing for a character no shifted value maps to.
std::optional<std::int32_t> shiftedValue(char32_t c) {
    if (c >= kRemappedFirst) {
        if (c > kRemappedFirst + (kSurrogateLast - kSurrogateFirst)) {
            return std::nullopt;
        }
        c = kSurrogateFirst + (c - kRemappedFirst);
    }
    const auto unit = static_cast<std::int32_t>(c);
    return unit < 256 ? unit : unit - kDoubleByteOffset;
}

// Appends the code-page bytes of a value; false when no code-page-949 character has that shape.
// Whether a lead/trail pair names a real character is left to iconv.
bool appendCodePageBytes(std::string& out, std::int32_t value) {
    if (value >= 0) {
        if (value >= 0x80) {
            return false;
        }
        out += static_cast<char>(value);
        return true;
    }
    const std::int32_t code = value + kDoubleByteOffset;
    const std::int32_t lead = code >> 8;
    if (lead < 0x81 || lead > 0xFE) {
        return false;
    }
    out += static_cast<char>(lead);
    out += static_cast<char>(code & 0xFF);
    return true;
}

}  // namespace

std::int32_t Net_ShiftValue(std::int32_t value, int key) {
    std::int32_t shifted = value + limitedKey(key);
    if (shifted > 255) {
        shifted -= 255;
    }
    return shifted;
}

std::int32_t Net_UnshiftValue(std::int32_t shifted, int key) {
    std::int32_t value = shifted - limitedKey(key);
    // A positive value below the key can only come from a single-byte value that wrapped.
    if (shifted > 0 && value < 0) {
        value += 255;
    }
    return value;
}

std::optional<std::string> Net_Encode(std::string_view text, int key) {
    const std::optional<std::string> codePage = convert("CP949", "UTF-8", text);
    if (!codePage) {
        return std::nullopt;
    }
    std::string wire;
    wire.reserve(codePage->size() * 2);
    const std::string& bytes = *codePage;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::int32_t value = static_cast<unsigned char>(bytes[i]);
        if (value >= 0x80 && i + 1 < bytes.size()) {
            value = value * 256 + static_cast<unsigned char>(bytes[++i]) - kDoubleByteOffset;
        }
        Utf8_Append(wire, wireCharacter(Net_ShiftValue(value, key)));
    }
    return wire;
}

std::optional<std::string> Net_Decode(std::string_view wire, int key) {
    const std::optional<std::vector<char32_t>> characters = Utf8_CodePoints(wire);
    if (!characters) {
        return std::nullopt;
    }
    std::string codePage;
    codePage.reserve(characters->size() * 2);
    for (char32_t c : *characters) {
        const std::optional<std::int32_t> shifted = shiftedValue(c);
        if (!shifted || !appendCodePageBytes(codePage, Net_UnshiftValue(*shifted, key))) {
            return std::nullopt;
        }
    }
    return convert("UTF-8", "CP949", codePage);
}

}  // namespace matgo
