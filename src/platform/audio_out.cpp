/*
 * Checks whether an audio format can be played and derives its frame size and playing time from
 * it. Playability gates both derived values: a format that fails the check has a frame size of 0
 * and a playing time of 0 seconds, so callers never divide by zero.
 */
#include "platform/audio_out.h"

namespace matgo {

namespace {

constexpr std::uint16_t kMostChannels = 8;
constexpr std::uint32_t kHighestRate = 384000;

bool isPlayableSampleSize(const AudioFormat& format) {
    if (format.formatTag == kWaveFormatFloat) {
        return format.bitsPerSample == 32;
    }
    // Only float with 32 bits or integer PCM with 8, 16 or 32 bits pass; any other tag fails
    // whatever its sample size.
    return format.formatTag == kWaveFormatPcm &&
           (format.bitsPerSample == 8 || format.bitsPerSample == 16 || format.bitsPerSample == 32);
}

}  // namespace

bool AudioFormat_IsPlayable(const AudioFormat& format) {
    return isPlayableSampleSize(format) && format.channels >= 1 &&
           format.channels <= kMostChannels && format.sampleRate >= 1 &&
           format.sampleRate <= kHighestRate;
}

std::uint32_t AudioFormat_FrameBytes(const AudioFormat& format) {
    if (!AudioFormat_IsPlayable(format)) {
        return 0;
    }
    // Stereo 16-bit gives 2 * 16 / 8 = 4 bytes per frame.
    return static_cast<std::uint32_t>(format.channels) * format.bitsPerSample / 8;
}

double AudioFormat_Seconds(const AudioFormat& format, std::size_t bytes) {
    const std::uint32_t frameBytes = AudioFormat_FrameBytes(format);
    if (frameBytes == 0) {
        return 0.0;
    }
    // The integer division drops a trailing partial frame: mono 16-bit at 22050 Hz has 2-byte
    // frames, so 44101 bytes make 22050 frames, which is 1.0 s.
    return static_cast<double>(bytes / frameBytes) / format.sampleRate;
}

}  // namespace matgo
