/*
 * Parses a RIFF WAVE stream through a ByteReader. It reads the RIFF header and form type, then
 * uses findChunk to walk the sub-chunks to "fmt ". It seeks back to the first sub-chunk and walks
 * them again to "data". Chunk records where a chunk's data begins and its declared size. Each
 * search stops at formEnd, the smaller of the RIFF's declared end and the stream's size. Each
 * failure returns no sound and a fixed message.
 */
#include "media/wav_reader.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace matgo {

namespace {

constexpr std::uint64_t kChunkHeaderBytes = 8;
constexpr std::uint64_t kFormTypeBytes = 4;
// 16 bytes is the smallest format record accepted; up to 20 are read, and formatOf uses fields
// within the first 16.
constexpr std::uint64_t kLeastFormatBytes = 16;
constexpr std::size_t kMostFormatBytes = 20;

struct Chunk {
    std::array<char, 4> id{};
    // Absolute stream position just past the 8-byte header.
    std::uint64_t dataOffset = 0;
    std::uint64_t size = 0;

    bool is(std::string_view name) const { return std::string_view(id.data(), 4) == name; }
};

// Example: bytes 10 27 with count 2 give 0x2710, that is 10000.
std::uint32_t littleEndian(const std::uint8_t* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

// Reads the chunk header at the current position.
std::optional<Chunk> readChunkHeader(ByteReader& input) {
    std::array<std::uint8_t, kChunkHeaderBytes> header{};
    // Taken before the read so the data offset can be worked out from it.
    const std::uint64_t at = input.position();
    if (input.read(header) != header.size()) {
        return std::nullopt;
    }
    Chunk chunk;
    std::copy_n(header.begin(), 4, chunk.id.begin());
    chunk.dataOffset = at + kChunkHeaderBytes;
    // A 32-bit size held in 64 bits, so dataOffset plus size cannot overflow.
    chunk.size = littleEndian(header.data() + 4, 4);
    return chunk;
}

// Looks for a chunk among the sub-chunks from the current position up to `end`, stepping over
// the others (odd sizes are followed by one padding byte).
std::optional<Chunk> findChunk(ByteReader& input, std::string_view name, std::uint64_t end) {
    // Stops when not even a whole chunk header fits before end.
    while (input.position() + kChunkHeaderBytes <= end) {
        const std::optional<Chunk> chunk = readChunkHeader(input);
        if (!chunk) {
            return std::nullopt;
        }
        if (chunk->is(name)) {
            return chunk;
        }
        // Example: data at 20 with size 3 gives a next header at 24 after the pad byte.
        const std::uint64_t next = chunk->dataOffset + chunk->size + (chunk->size & 1);
        // A next chunk at or past end, or a failed seek, ends the search without a chunk.
        if (next >= end || !input.seek(next)) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

AudioFormat formatOf(const std::uint8_t* record) {
    AudioFormat format;
    format.formatTag = static_cast<std::uint16_t>(littleEndian(record, 2));
    format.channels = static_cast<std::uint16_t>(littleEndian(record + 2, 2));
    format.sampleRate = littleEndian(record + 4, 4);
    format.bitsPerSample = static_cast<std::uint16_t>(littleEndian(record + 14, 2));
    return format;
}

WaveReadResult failure(std::string message) {
    return {std::nullopt, std::move(message)};
}

}  // namespace

WaveReadResult Wave_Read(ByteReader& input) {
    const std::optional<Chunk> riff = readChunkHeader(input);
    std::array<std::uint8_t, kFormTypeBytes> formType{};
    // The form type is read only after a "RIFF" id; any other id falls through to "Incorrect
    // format".
    if (!riff || (riff->is("RIFF") && input.read(formType) != formType.size())) {
        return failure("Cannot descend");
    }
    if (!riff->is("RIFF") ||
        std::string_view(reinterpret_cast<char*>(formType.data()), 4) != "WAVE") {
        return failure("Incorrect format");
    }
    // Clamped to the stream size, so an oversized RIFF length cannot widen the search.
    const std::uint64_t formEnd = std::min(riff->dataOffset + riff->size, input.size());

    const std::optional<Chunk> fmt = findChunk(input, "fmt ", formEnd);
    if (!fmt) {
        return failure("Could not find fmt chunk");
    }
    if (fmt->size < kLeastFormatBytes) {
        return failure("Not enough data, only " + std::to_string(fmt->size) + ", wanted " + "16");
    }
    std::array<std::uint8_t, kMostFormatBytes> record{};
    const std::size_t wanted =
        static_cast<std::size_t>(std::min<std::uint64_t>(fmt->size, kMostFormatBytes));
    // A read shorter than 16 bytes fails; bytes past the first 20 of a longer fmt chunk are never
    // read.
    if (input.read(std::span(record).first(wanted)) < kLeastFormatBytes) {
        return failure("Not enough data read");
    }

    // Back to just after "WAVE", so a data chunk placed before "fmt " is still found.
    if (!input.seek(riff->dataOffset + kFormTypeBytes)) {
        return failure("Could not seek");
    }
    const std::optional<Chunk> data = findChunk(input, "data", formEnd);
    if (!data) {
        return failure("Could not descend into data");
    }
    // findChunk returns a chunk only when its header ends at or before formEnd, which is at most
    // the stream size, so this subtraction cannot wrap; the check runs before the buffer is
    // allocated.
    if (data->size > input.size() - data->dataOffset) {
        return failure("Could not read full buffer");
    }
    WaveSound sound{formatOf(record.data()), Bytes(static_cast<std::size_t>(data->size))};
    if (input.read(sound.data) != sound.data.size()) {
        return failure("Could not read full buffer");
    }
    return {std::move(sound), {}};
}

WaveReadResult Wave_ReadFile(const Files& files, const std::string& path) {
    // A null reader means the file could not be opened.
    const std::unique_ptr<ByteReader> input = files.openForReading(path);
    if (!input) {
        return failure("Cannot open file");
    }
    return Wave_Read(*input);
}

}  // namespace matgo
