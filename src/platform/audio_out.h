// The audio output the sound manager plays through: a device is opened for one sample format,
// is handed one buffer at a time to play asynchronously, and reports when that buffer is done
// (played to its end, or cut off by a reset). The notice always arrives on the user-interface
// thread, as a task posted to the event loop, never from inside write() or reset().
#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace matgo {

// Wave format tags of the formats a device may play.
constexpr std::uint16_t kWaveFormatPcm = 1;
constexpr std::uint16_t kWaveFormatFloat = 3;

struct AudioFormat {
    std::uint16_t formatTag = kWaveFormatPcm;
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 22050;
    std::uint16_t bitsPerSample = 16;

    friend bool operator==(const AudioFormat&, const AudioFormat&) = default;
};

// Integer PCM of 8, 16 or 32 bits or 32-bit float, one to eight channels, 1 Hz to 384 kHz.
bool AudioFormat_IsPlayable(const AudioFormat& format);
// Bytes of one frame (one sample of every channel); 0 for a format that is not playable.
std::uint32_t AudioFormat_FrameBytes(const AudioFormat& format);
// The playing time of a buffer of the given length, in seconds.
double AudioFormat_Seconds(const AudioFormat& format, std::size_t bytes);

// An open device; 0 is never a device. Numbers are not reused while the program runs, so a late
// notice of a closed device can never be taken for a newer one.
using AudioDevice = std::uint64_t;

class AudioOut {
  public:
    using DoneHandler = std::function<void(AudioDevice)>;

    virtual ~AudioOut() = default;

    // Opens an output device for the format; 0 when no device can play it. onDone is called for
    // every buffer of this device that finishes, until the device is closed.
    virtual AudioDevice open(const AudioFormat& format, DoneHandler onDone) = 0;
    // Starts playing the buffer; false when the device cannot play. The bytes stay untouched and
    // alive until the done notice or the close of the device.
    virtual bool write(AudioDevice device, std::span<const std::uint8_t> buffer) = 0;
    // Ends the playing buffer at once; its done notice follows.
    virtual void reset(AudioDevice device) = 0;
    // Ends playback and frees the device; no notice of it arrives afterwards.
    virtual void close(AudioDevice device) = 0;
};

}  // namespace matgo
