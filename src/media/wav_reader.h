// Reading a RIFF WAVE file: the sample format from its "fmt " chunk and the samples of its "data"
// chunk. Sizes written in the file are never trusted: nothing is read past the end of a chunk or
// of the file, and no buffer larger than the file is allocated, whatever the file claims.
#pragma once

#include <optional>
#include <string>

#include "platform/audio_out.h"
#include "platform/byte_reader.h"
#include "platform/files.h"

namespace matgo {

struct WaveSound {
    AudioFormat format;
    Bytes data;
};

// A sound, or the message that tells why the file could not be read.
struct WaveReadResult {
    std::optional<WaveSound> sound;
    std::string error;
};

WaveReadResult Wave_Read(ByteReader& input);
// Opens the file first: "Cannot open file" when that fails.
WaveReadResult Wave_ReadFile(const Files& files, const std::string& path);

}  // namespace matgo
