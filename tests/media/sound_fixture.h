// A sound manager on virtual time with its own listener that writes down every event, and sound
// files in memory of a given length.
#pragma once

#include <string>
#include <vector>

#include "media/sound_manager.h"
#include "media/wav_bytes.h"
#include "platform/headless/headless_platform.h"

namespace matgo::test {

struct EventLog final : SoundManagerNotifier {
    void SoundLoaded(int slot) override { add("loaded", slot); }
    void SoundPlayStart(int slot) override { add("start", slot); }
    void SoundPlayEnd(int slot) override { add("end", slot); }
    void SoundUnloaded(int slot) override { add("unloaded", slot); }
    void add(const char* what, int slot) { lines.push_back(what + (" " + std::to_string(slot))); }

    std::vector<std::string> lines;
};

// A mono 16-bit clip at 22,050 Hz that lasts the given seconds.
inline Bytes Clip(double seconds) {
    return Wave_SilentClip(seconds);
}

}  // namespace matgo::test
