#include "online/wire_codec.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <vector>

#include "online/utf8_text.h"

namespace matgo {
namespace {

std::string wireOf(std::initializer_list<char32_t> codePoints) {
    std::string out;
    for (char32_t c : codePoints) {
        Utf8_Append(out, c);
    }
    return out;
}

// Every double-byte character code page 949 holds, as UTF-8: all of KS X 1001 (Hangul, symbols,
// Hanja) and the extension syllables such as "똠" and "햏".
std::vector<std::string> allDoubleByteCharacters() {
    iconv_t cd = iconv_open("UTF-8", "CP949");
    std::vector<std::string> characters;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x41; trail <= 0xFE; ++trail) {
            char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            char out[8];
            char* inPtr = in;
            char* outPtr = out;
            std::size_t inLeft = 2;
            std::size_t outLeft = sizeof out;
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1)) {
                characters.emplace_back(out, outPtr);
            }
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return characters;
}

TEST(WireCodec, KnownWireForms) {
    struct Case {
        std::string text;
        int key;
        std::string wire;
    };
    const std::vector<Case> cases = {
        {"abc", 3, "def"},
        {"", 3, ""},
        {"|^", 3, wireOf({0x7F, 'a'})},
        {"~", 3, wireOf({0x81})},  // single-byte values above 127 stay below 256
        {"가", 3, wireOf({0xB0A4})},
        {"똠", 3, wireOf({0x8C66})},
        {"가", 0, wireOf({0xB0A1})},
        // 0xD8A1 + 3 falls in the surrogate range and moves above the Basic Multilingual Plane.
        {"立", 3, wireOf({0x100A4})},     // code 0xD8A1
        {"a", 500, wireOf({'a' + 128})},  // the key is limited to 128
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Net_Encode(c.text, c.key), c.wire) << c.text << " key " << c.key;
        EXPECT_EQ(Net_Decode(c.wire, c.key), c.text) << c.text << " key " << c.key;
    }
}

TEST(WireCodec, ShiftWrapsSingleByteValuesAndUnshiftUndoesIt) {
    EXPECT_EQ(Net_ShiftValue(250, 10), 5);
    EXPECT_EQ(Net_UnshiftValue(5, 10), 250);
    EXPECT_EQ(Net_ShiftValue('a', 3), 'd');
    EXPECT_EQ(Net_ShiftValue(0xB0A1 - 65536, 3), 0xB0A4 - 65536);
    for (int key : {0, 1, 3, 9, 128}) {
        for (std::int32_t v = 1; v < 255; ++v) {
            EXPECT_EQ(Net_UnshiftValue(Net_ShiftValue(v, key), key), v) << v << " key " << key;
        }
    }
}

TEST(WireCodec, EveryCodePageCharacterSurvivesTheTrip) {
    const std::vector<std::string> characters = allDoubleByteCharacters();
    ASSERT_GT(characters.size(), 17000u);  // 8822 Hangul syllables, 4888 Hanja, symbols
    std::string all;
    for (const std::string& c : characters) {
        all += c;
    }
    for (int c = 0; c < 0x80; ++c) {
        all += static_cast<char>(c);
    }
    all += "똠햏|^0123456789 !\"#$%&'()*+,-./:;<=>?@[\\]_`{}~";
    for (int key : {0, 1, 3, 9, 128}) {
        const std::optional<std::string> wire = Net_Encode(all, key);
        ASSERT_TRUE(wire) << "key " << key;
        EXPECT_TRUE(Utf8_CodePoints(*wire)) << "key " << key;
        EXPECT_EQ(Net_Decode(*wire, key), all) << "key " << key;
    }
}

TEST(WireCodec, RefusesWhatCodePage949CannotHold) {
    const std::vector<std::string> texts = {
        "\xF0\x9F\x98\x80",  // emoji
        "name\xF0\x9F\x98\x80",
        "\xC3\xA9",  // é
        "\xff",      // not UTF-8
        "\xC0\xAF",  // overlong "/"
        "\xE0\xB0",  // cut short
    };
    for (const std::string& text : texts) {
        EXPECT_FALSE(Net_Encode(text, 3)) << text;
    }
}

TEST(WireCodec, RefusesWireTextsNoEncodingProduces) {
    const std::vector<std::string> wires = {
        wireOf({0x90}),     // unshifts to a single byte above 127
        wireOf({0x0100}),   // names no lead byte
        wireOf({0x10800}),  // beyond the remapped surrogate range
        wireOf({0xB102}),   // unshifts to 0xB0FF: trail byte 0xFF names no character
        "\xed\xa0\x80",     // a surrogate written as UTF-8
        "\xff\xfe",        "abc\xE0",
    };
    for (const std::string& wire : wires) {
        EXPECT_FALSE(Net_Decode(wire, 3)) << wire;
    }
}

}  // namespace
}  // namespace matgo
