/*
 * Simulates playback on the loop's clock. A write marks its device busy until an end time in
 * microseconds and logs the buffer; one timer, re-armed after every change, wakes at the earliest
 * end and posts done notices. A device holds one buffer at a time, and a reset or close before the
 * end time marks that buffer as cut off.
 */
#include "platform/headless/virtual_audio_out.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace matgo {

VirtualAudioOut::VirtualAudioOut(EventLoop& loop) : loop_(loop), ender_(loop, "audio-out") {
    ender_.onTick = [this] { endDueBuffers(); };
}

std::int64_t VirtualAudioOut::nowMicros() const {
    return std::llround(loop_.now() * 1e6);
}

AudioDevice VirtualAudioOut::open(const AudioFormat& format, DoneHandler onDone) {
    if (openFails_ || !AudioFormat_IsPlayable(format)) {
        // Device 0 means failure; devices are numbered from 1, counting up from the last one
        // handed out.
        return 0;
    }
    const AudioDevice device = ++lastDevice_;
    devices_[device] = Device{format, std::move(onDone)};
    return device;
}

bool VirtualAudioOut::write(AudioDevice device, std::span<const std::uint8_t> buffer) {
    const auto it = devices_.find(device);
    if (it == devices_.end() || it->second.playing) {
        return false;
    }
    Device& entry = it->second;
    const double seconds = AudioFormat_Seconds(entry.format, buffer.size());
    entry.playing = true;
    // For example, 0.25 seconds of audio written at 2.0 s ends at 2,250,000 microseconds.
    entry.endMicros = nowMicros() + std::llround(seconds * 1e6);
    entry.record = played_.size();
    played_.push_back({device, entry.format, buffer.size(), loop_.now(), seconds, false});
    armEnder();
    return true;
}

// The notice is posted: it reaches the device's listener on a later pass of the loop, and only
// if the device is still open then.
void VirtualAudioOut::finish(AudioDevice device, Device& entry) {
    entry.playing = false;
    loop_.post([this, device] {
        const auto it = devices_.find(device);
        if (it != devices_.end() && it->second.onDone) {
            it->second.onDone(device);
        }
    });
}

void VirtualAudioOut::reset(AudioDevice device) {
    const auto it = devices_.find(device);
    if (it == devices_.end() || !it->second.playing) {
        return;
    }
    // A reset after the end time but before the timer has fired is not a cut-off; either way the
    // done notice is posted.
    played_[it->second.record].cutOff = nowMicros() < it->second.endMicros;
    finish(device, it->second);
    armEnder();
}

void VirtualAudioOut::close(AudioDevice device) {
    const auto it = devices_.find(device);
    if (it == devices_.end()) {
        return;
    }
    if (it->second.playing && nowMicros() < it->second.endMicros) {
        played_[it->second.record].cutOff = true;
    }
    // Close posts no notice, and a notice already posted finds the device gone and is dropped.
    devices_.erase(it);
    armEnder();
}

void VirtualAudioOut::endDueBuffers() {
    const std::int64_t now = nowMicros();
    for (auto& [device, entry] : devices_) {
        if (entry.playing && entry.endMicros <= now) {
            finish(device, entry);
        }
    }
    armEnder();
}

// One timer serves every device: it is set for the end of the buffer that ends first.
void VirtualAudioOut::armEnder() {
    std::int64_t first = std::numeric_limits<std::int64_t>::max();
    for (const auto& [device, entry] : devices_) {
        if (entry.playing) {
            first = std::min(first, entry.endMicros);
        }
    }
    ender_.setEnabled(false);
    if (first == std::numeric_limits<std::int64_t>::max()) {
        return;
    }
    // Rounds the wait up to whole milliseconds, at least 1: a wait of 2500 microseconds gives a 3
    // ms interval, and an end already passed gives 1 ms.
    const std::int64_t waitMicros = std::max<std::int64_t>(first - nowMicros(), 0);
    ender_.setInterval(static_cast<int>(std::max<std::int64_t>((waitMicros + 999) / 1000, 1)));
    ender_.setEnabled(true);
}

}  // namespace matgo
