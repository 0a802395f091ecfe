// The bytes of a canonical RIFF WAVE file ("fmt " of 16 bytes, then "data") for a format and its
// samples: what a complete installation without the real sound files reads in their place.
#pragma once

#include "platform/audio_out.h"
#include "platform/byte_reader.h"

namespace matgo {

Bytes Wave_Bytes(const AudioFormat& format, const Bytes& samples);
// A short clip of silence, PCM mono 16-bit at 22,050 Hz.
Bytes Wave_SilentClip(double seconds);

}  // namespace matgo
