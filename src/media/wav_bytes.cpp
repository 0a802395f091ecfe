/*
 * Builds a canonical WAVE file in memory: a 44-byte header ("RIFF", "fmt " of 16 bytes, "data")
 * followed by the samples and a pad byte when their count is odd. Wave_SilentClip feeds it a
 * default AudioFormat and zeroed samples.
 */
#include "media/wav_bytes.h"

#include <string_view>

namespace matgo {

namespace {

void putText(Bytes& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

// Least significant byte first: 0x12345678 with 4 bytes gives 78 56 34 12.
void putNumber(Bytes& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

}  // namespace

Bytes Wave_Bytes(const AudioFormat& format, const Bytes& samples) {
    // Bytes per frame: 2 channels of 16 bits give 4.
    const std::uint32_t blockAlign = format.channels * format.bitsPerSample / 8u;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size());
    Bytes out;
    out.reserve(44 + samples.size() + 1);
    putText(out, "RIFF");
    // The RIFF size counts all bytes after this field: "WAVE" 4, the fmt chunk 24 and the data
    // header 8 make 36, plus the data and its pad; 101 data bytes give 138.
    putNumber(out, 36 + dataBytes + (dataBytes & 1), 4);
    putText(out, "WAVEfmt ");
    putNumber(out, 16, 4);
    putNumber(out, format.formatTag, 2);
    putNumber(out, format.channels, 2);
    putNumber(out, format.sampleRate, 4);
    // Byte rate: sampleRate times blockAlign.
    putNumber(out, format.sampleRate * blockAlign, 4);
    putNumber(out, blockAlign, 2);
    putNumber(out, format.bitsPerSample, 2);
    putText(out, "data");
    // The data size excludes the pad byte, which only the RIFF size counts.
    putNumber(out, dataBytes, 4);
    out.insert(out.end(), samples.begin(), samples.end());
    if (dataBytes & 1) {
        out.push_back(0);
    }
    return out;
}

Bytes Wave_SilentClip(double seconds) {
    const AudioFormat format;
    // Truncated toward zero; at a rate of 22,050, 0.5 seconds gives 11,025 frames, and two zero
    // bytes each makes 22,050 bytes.
    const auto frames = static_cast<std::size_t>(seconds * format.sampleRate);
    return Wave_Bytes(format, Bytes(frames * 2, 0));
}

}  // namespace matgo
