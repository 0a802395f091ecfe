/*
 * Converts a record to and from a single pasteable line. Writing encodes the record, appends its
 * CRC-32 as four big-endian bytes, and base64-encodes the result after the prefix, the decimal
 * version and '-'. Reading reverses these steps in order: prefix, version digits, base64,
 * checksum, then decode. Each failure maps to one of three player messages: foreign, unknown
 * version or damaged.
 */
#include "records/record_line.h"

#include <array>
#include <cstdint>

#include "records/record_codec.h"

namespace matgo {

namespace {

constexpr std::string_view kPrefix = "VMG";
constexpr char kVersionEnd = '-';
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

constexpr std::string_view kForeign =
    "벨모라맞고의 판 기록이 아닙니다. \"VMG\"로 시작하는 한 줄을 그대로 붙여 넣어 주세요.";
constexpr std::string_view kDamaged =
    "판 기록이 손상되었습니다. 줄 전체가 빠짐없이 복사되었는지 확인해 주세요.";

std::string unknownVersion(std::string_view version) {
    return "이 프로그램이 읽을 수 없는 판 기록입니다 (기록 버전 " + std::string(version) +
           "). 프로그램을 최신판으로 바꿔 주세요.";
}

// Emits 6 bits per character as soon as they are available. One input byte gives two characters:
// its top 6 bits, then its low 2 bits shifted up with four zero bits. No padding characters are
// added.
std::string base64(std::string_view bytes) {
    std::string text;
    std::uint32_t buffer = 0;
    int held = 0;
    for (const char c : bytes) {
        buffer = (buffer << 8) | static_cast<unsigned char>(c);
        held += 8;
        while (held >= 6) {
            held -= 6;
            text += kAlphabet[(buffer >> held) & 63];
        }
    }
    if (held > 0) {
        text += kAlphabet[(buffer << (6 - held)) & 63];
    }
    return text;
}

std::optional<std::string> fromBase64(std::string_view text) {
    std::string bytes;
    std::uint32_t buffer = 0;
    int held = 0;
    for (const char c : text) {
        const std::size_t value = kAlphabet.find(c);
        if (value == std::string_view::npos) {
            return std::nullopt;
        }
        buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
        held += 6;
        // Each step adds 6 bits, so at most one byte becomes ready per character.
        if (held >= 8) {
            held -= 8;
            bytes += static_cast<char>((buffer >> held) & 0xFF);
        }
    }
    // The bits left over only pad the last character.
    if (held >= 6 || (buffer & ((1U << held) - 1)) != 0) {
        return std::nullopt;
    }
    return bytes;
}

std::string_view trimmed(std::string_view text) {
    const std::string_view space = " \t\r\n";
    const std::size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) {
        return {};
    }
    // Leading and trailing spaces, tabs and line breaks are dropped. An all-space input gives an
    // empty view.
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::string bigEndian(std::uint32_t value) {
    std::string bytes;
    // Writes the most significant byte first, so the checksum bytes have the same order on any
    // machine.
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes += static_cast<char>((value >> shift) & 0xFF);
    }
    return bytes;
}

}  // namespace

std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFU;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit) {
            // Bitwise reflected CRC: the mask is all ones when the low bit is 1 and zero
            // otherwise, so the polynomial is XORed in only then. The starting all-ones value and
            // the final inversion follow the standard.
            crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
        }
    }
    return ~crc;
}

std::string Record_ToLine(const HandRecord& record) {
    const std::string bytes = Record_Encode(record);
    return std::string(kPrefix) + std::to_string(kRecordVersion) + kVersionEnd +
           base64(bytes + bigEndian(Crc32(bytes)));
}

LineReading Record_FromLine(std::string_view line) {
    line = trimmed(line);
    if (!line.starts_with(kPrefix)) {
        return {std::nullopt, std::string(kForeign)};
    }
    line.remove_prefix(kPrefix.size());
    const std::size_t versionEnd = line.find(kVersionEnd);
    const std::string_view version = line.substr(0, versionEnd);
    // A missing '-', an empty version or non-digits means the text is not a record line at all.
    if (versionEnd == std::string_view::npos || version.empty() ||
        version.find_first_not_of("0123456789") != std::string_view::npos) {
        return {std::nullopt, std::string(kForeign)};
    }
    // Digits that do not match this version give their own message, which quotes the version
    // found.
    if (version != std::to_string(kRecordVersion)) {
        return {std::nullopt, unknownVersion(version)};
    }
    const std::optional<std::string> bytes = fromBase64(line.substr(versionEnd + 1));
    // Fewer than four bytes cannot even hold the checksum.
    if (!bytes || bytes->size() < 4) {
        return {std::nullopt, std::string(kDamaged)};
    }
    const std::string_view payload = std::string_view(*bytes).substr(0, bytes->size() - 4);
    // The checksum catches altered characters before decoding. Decoding still checks structure for
    // anything the checksum does not catch.
    if (bigEndian(Crc32(payload)) != bytes->substr(bytes->size() - 4)) {
        return {std::nullopt, std::string(kDamaged)};
    }
    std::optional<HandRecord> record = Record_Decode(payload);
    if (!record) {
        return {std::nullopt, std::string(kDamaged)};
    }
    return {std::move(record), {}};
}

}  // namespace matgo
