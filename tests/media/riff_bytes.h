// Building RIFF files for the tests, byte by byte, with sizes that may lie about the contents.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_reader.h"

namespace matgo::test {

inline void putNumber(Bytes& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// A chunk: its id, its contents and, when given, a size field other than the contents' length.
// Odd-sized contents get their padding byte, as a RIFF writer adds it.
inline Bytes Chunk(std::string_view id, const Bytes& contents,
                   std::optional<std::uint32_t> claimedSize = std::nullopt) {
    Bytes out(id.begin(), id.end());
    putNumber(out, claimedSize.value_or(static_cast<std::uint32_t>(contents.size())), 4);
    out.insert(out.end(), contents.begin(), contents.end());
    if (contents.size() % 2 == 1) {
        out.push_back(0);
    }
    return out;
}

// A format record: tag, channels, rate, bits, and as many bytes of it as asked for.
inline Bytes FormatRecord(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                          std::uint16_t bits, std::size_t length = 16) {
    Bytes out;
    const std::uint32_t block = channels * bits / 8u;
    putNumber(out, tag, 2);
    putNumber(out, channels, 2);
    putNumber(out, rate, 4);
    putNumber(out, rate * block, 4);
    putNumber(out, block, 2);
    putNumber(out, bits, 2);
    out.resize(length, 0);
    return out;
}

inline Bytes Pcm16MonoFormat(std::size_t length = 16) {
    return FormatRecord(1, 1, 22050, 16, length);
}

// "RIFF", its size (the real one unless given), the form type and the chunks.
inline Bytes Riff(std::string_view formType, const std::vector<Bytes>& chunks,
                  std::optional<std::uint32_t> claimedSize = std::nullopt) {
    Bytes body(formType.begin(), formType.end());
    for (const Bytes& chunk : chunks) {
        body.insert(body.end(), chunk.begin(), chunk.end());
    }
    Bytes out{'R', 'I', 'F', 'F'};
    putNumber(out, claimedSize.value_or(static_cast<std::uint32_t>(body.size())), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

inline Bytes Samples(std::size_t count, std::uint8_t first = 1) {
    Bytes out(count);
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = static_cast<std::uint8_t>(first + i);
    }
    return out;
}

inline Bytes Truncated(Bytes bytes, std::size_t keep) {
    bytes.resize(keep);
    return bytes;
}

}  // namespace matgo::test
