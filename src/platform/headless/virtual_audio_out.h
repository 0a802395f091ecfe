// An audio output on virtual time: a buffer "plays" for as long as its samples last on the event
// loop's clock, then its done notice is posted to the loop. Every buffer played is recorded, so
// tests can read what was heard and when; opening can be made to fail, as on a machine without a
// sound device.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/audio_out.h"
#include "platform/event_loop.h"
#include "platform/timer_control.h"

namespace matgo {

class VirtualAudioOut final : public AudioOut {
  public:
    struct Playback {
        AudioDevice device = 0;
        AudioFormat format;
        std::size_t bytes = 0;
        double startedAt = 0.0;
        double seconds = 0.0;
        bool cutOff = false;  // ended by a reset or a close before its time
    };

    explicit VirtualAudioOut(EventLoop& loop);

    AudioDevice open(const AudioFormat& format, DoneHandler onDone) override;
    bool write(AudioDevice device, std::span<const std::uint8_t> buffer) override;
    void reset(AudioDevice device) override;
    void close(AudioDevice device) override;

    // No device at all: every open fails.
    void setOpenFails(bool fails) { openFails_ = fails; }
    const std::vector<Playback>& played() const { return played_; }
    std::size_t openDevices() const { return devices_.size(); }

  private:
    struct Device {
        AudioFormat format;
        DoneHandler onDone;
        bool playing = false;
        std::int64_t endMicros = 0;
        std::size_t record = 0;  // index of its latest buffer in played_
    };

    std::int64_t nowMicros() const;
    void finish(AudioDevice device, Device& entry);
    void endDueBuffers();
    void armEnder();

    EventLoop& loop_;
    TimerControl ender_;
    std::map<AudioDevice, Device> devices_;
    std::vector<Playback> played_;
    AudioDevice lastDevice_ = 0;
    bool openFails_ = false;
};

}  // namespace matgo
