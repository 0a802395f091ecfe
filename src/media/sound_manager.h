// The sound manager: 32 playback slots, each holding one WAV file's samples and an open output
// device. A slot is loaded from a file, played asynchronously, stopped and unloaded; the end of
// playback comes back from the audio output as a notice on the user-interface thread. A listener
// (SoundManagerNotifier) hears of every load, start, end and unload.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/audio_out.h"
#include "platform/byte_reader.h"
#include "platform/dialogs.h"
#include "platform/files.h"

namespace matgo {

constexpr int kSoundSlots = 32;
constexpr int kAllSounds = -1;

// SoundSlot::State
constexpr std::int32_t kSoundEmpty = 0;
constexpr std::int32_t kSoundLoaded = 1;
constexpr std::int32_t kSoundPlaying = 2;

// SoundSlot::Flags
constexpr std::int32_t kSoundPlayWhenLoaded = 1;
constexpr std::int32_t kSoundUnloadAtEnd = 2;
constexpr std::int32_t kSoundQuiet = 4;  // the listener hears nothing of this slot

struct SoundSlot {
    AudioDevice Device = 0;
    AudioFormat Format;
    Bytes Data;
    std::int32_t State = kSoundEmpty;
    std::int32_t Flags = 0;
};

class SoundManagerNotifier {
  public:
    virtual ~SoundManagerNotifier() = default;
    virtual void SoundLoaded(int /*slot*/) {}
    virtual void SoundPlayStart(int /*slot*/) {}
    virtual void SoundPlayEnd(int /*slot*/) {}
    virtual void SoundUnloaded(int /*slot*/) {}
};

struct SoundServices {
    AudioOut& audio;
    const Files& files;
    Dialogs& dialogs;
};

class SoundManager {
  public:
    // caption: the program's title, read whenever a message about a file is shown.
    SoundManager(const SoundServices& services, const std::string& caption);
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    void setNotifier(SoundManagerNotifier* notifier) { notifier_ = notifier; }

    // slot 1..32. A file that cannot be read is reported in a message box and leaves the slot
    // empty; a device that cannot be opened is not reported: the slot loads, but will not play.
    bool Sound_Load(int slot, const std::string& path, std::int32_t flags);
    // True when playback started.
    bool Sound_Play(int slot);
    // slot or kAllSounds; the end of playback is reported when the device has let go of it.
    void Sound_Stop(int slot);
    void Sound_Unload(int slot);
    void Sound_Close();
    // The slot that plays through the device; 0 when none.
    int Sound_FindSlot(AudioDevice device) const;

    // The slot, 1..32.
    const SoundSlot& slot(int number) const {
        return slots_.at(static_cast<std::size_t>(number - 1));
    }

  private:
    static bool isSlot(int number) { return number >= 1 && number <= kSoundSlots; }
    SoundSlot& at(int number) { return slots_[static_cast<std::size_t>(number - 1)]; }
    bool notifies(int number) const;
    void stopOne(int number);
    void unloadOne(int number);
    void onDone(AudioDevice device);

    SoundServices services_;
    const std::string& caption_;
    SoundManagerNotifier* notifier_ = nullptr;
    std::array<SoundSlot, kSoundSlots> slots_;
};

}  // namespace matgo
