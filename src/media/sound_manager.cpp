/*
 * Keeps 32 slots, each holding a sound's samples and an output device, and moves each between
 * empty, loaded and playing. Sound_Load reads the file through Wave_ReadFile and opens a device
 * whose completion callback calls onDone. Sound_Play writes the samples and marks the slot
 * playing. onDone finds the slot by its device, sets it back to loaded and may unload it. Each
 * change is told to the notifier when one is set and the slot lacks kSoundQuiet. Public calls
 * check the slot number; the private ones assume 1..32.
 */
#include "media/sound_manager.h"

#include "media/wav_reader.h"

namespace matgo {

SoundManager::SoundManager(const SoundServices& services, const std::string& caption)
    : services_(services), caption_(caption) {}

SoundManager::~SoundManager() {
    // The listener may be gone already: closing down here tells nobody.
    notifier_ = nullptr;
    Sound_Close();
}

bool SoundManager::notifies(int number) const {
    // Reads the slot's flags as they are now, so unloadOne must ask before clearing the slot.
    return notifier_ != nullptr && (slot(number).Flags & kSoundQuiet) == 0;
}

bool SoundManager::Sound_Load(int number, const std::string& path, std::int32_t flags) {
    if (!isSlot(number)) {
        return false;
    }
    // Unloading first closes any earlier device and tells its unload before the new load; a file
    // that then fails to read leaves the slot empty.
    Sound_Unload(number);
    WaveReadResult read = Wave_ReadFile(services_.files, path);
    if (!read.sound) {
        services_.dialogs.messageBox({read.error, caption_, MessageButtons::Ok, MessageIcon::None});
        return false;
    }
    SoundSlot& slot = at(number);
    slot.Format = read.sound->format;
    slot.Data = std::move(read.sound->data);
    // The callback captures this; a device of 0 is treated by Sound_Play as not opened.
    slot.Device = services_.audio.open(slot.Format, [this](AudioDevice device) { onDone(device); });
    slot.State = kSoundLoaded;
    slot.Flags = flags;
    if (notifies(number)) {
        notifier_->SoundLoaded(number);
    }
    if ((flags & kSoundPlayWhenLoaded) != 0) {
        Sound_Play(number);
    }
    return true;
}

bool SoundManager::Sound_Play(int number) {
    if (!isSlot(number)) {
        return false;
    }
    // Stops a sound still playing in the slot before its samples are written again.
    Sound_Stop(number);
    SoundSlot& slot = at(number);
    if (slot.State != kSoundLoaded || slot.Device == 0) {
        return false;
    }
    // A failed write leaves the slot loaded, not playing.
    if (!services_.audio.write(slot.Device, slot.Data)) {
        return false;
    }
    slot.State = kSoundPlaying;
    if (notifies(number)) {
        notifier_->SoundPlayStart(number);
    }
    return true;
}

void SoundManager::stopOne(int number) {
    const SoundSlot& slot = at(number);
    if (slot.State == kSoundPlaying) {
        // The state stays playing here; onDone returns it to loaded when the device's notice
        // arrives.
        services_.audio.reset(slot.Device);
    }
}

void SoundManager::Sound_Stop(int number) {
    if (number == kAllSounds) {
        // kAllSounds covers slots 1..32; any other number outside 1..32 is ignored.
        for (int each = 1; each <= kSoundSlots; ++each) {
            stopOne(each);
        }
    } else if (isSlot(number)) {
        stopOne(number);
    }
}

void SoundManager::unloadOne(int number) {
    SoundSlot& slot = at(number);
    if (slot.State == kSoundEmpty) {
        return;
    }
    stopOne(number);
    if (slot.Device != 0) {
        services_.audio.close(slot.Device);
    }
    // Asked before the reset, because SoundSlot{} sets Flags to 0 and would lose kSoundQuiet.
    const bool tell = notifies(number);
    slot = SoundSlot{};
    if (tell) {
        notifier_->SoundUnloaded(number);
    }
}

void SoundManager::Sound_Unload(int number) {
    if (number == kAllSounds) {
        for (int each = 1; each <= kSoundSlots; ++each) {
            unloadOne(each);
        }
    } else if (isSlot(number)) {
        unloadOne(number);
    }
}

void SoundManager::Sound_Close() {
    Sound_Unload(kAllSounds);
}

int SoundManager::Sound_FindSlot(AudioDevice device) const {
    // 0 is never a slot's device and also serves as the not-found answer, since slots start at 1.
    if (device == 0) {
        return 0;
    }
    for (int number = 1; number <= kSoundSlots; ++number) {
        if (slot(number).Device == device) {
            return number;
        }
    }
    return 0;
}

// The slot is loaded again before the listener hears of the end, so a listener that unloads it
// leaves it empty rather than marked loaded without samples.
void SoundManager::onDone(AudioDevice device) {
    const int number = Sound_FindSlot(device);
    // Ignores notices for slots not playing, such as one unloaded or already ended.
    if (number == 0 || at(number).State != kSoundPlaying) {
        return;
    }
    at(number).State = kSoundLoaded;
    if (notifies(number)) {
        notifier_->SoundPlayEnd(number);
    }
    // The flags are read after the listener runs; if it unloaded the slot, Flags is 0 and no
    // second unload follows.
    if ((at(number).Flags & kSoundUnloadAtEnd) != 0) {
        Sound_Unload(number);
    }
}

}  // namespace matgo
