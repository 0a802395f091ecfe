/*
 * Tests SoundManager's slot life cycle through its load, play, stop, unload and close calls, on a
 * headless platform whose loop runs in virtual time. The fixture adds good clips of one and two
 * seconds and one file with a 14-byte format record. It attaches an EventLog so each test can
 * compare the exact order of the loaded, start, end and unloaded notices. A slot moves from empty
 * to loaded to playing, and back to loaded when the device reports the end. End notices arrive
 * through the loop, so tests wait or process events before checking.
 */
#include "media/sound_manager.h"

#include <gtest/gtest.h>

#include "media/riff_bytes.h"
#include "media/sound_fixture.h"

namespace matgo {
namespace {

using namespace matgo::test;
using Lines = std::vector<std::string>;

class SoundManagerTest : public testing::Test {
  protected:
    SoundManagerTest() {
        hp.files.addFile("/s/one.wav", Clip(1.0));
        hp.files.addFile("/s/two.wav", Clip(2.0));
        hp.files.addFile("/s/broken.wav", Riff("WAVE", {Chunk("fmt ", Pcm16MonoFormat(14))}));
        // The log member is declared after sounds but is already constructed when this body runs.
        sounds.setNotifier(&log);
    }

    HeadlessPlatform hp;
    std::string caption = "VelmoraMatgo";
    // Members are built in declaration order, so the platform and caption exist before the manager
    // takes the services and the caption used on its error boxes.
    SoundManager sounds{{hp.audio, hp.files, hp.dialogs}, caption};
    EventLog log;
};

TEST_F(SoundManagerTest, SlotGoesFromLoadedToPlayingAndBackAndIsFreedOnUnload) {
    ASSERT_TRUE(sounds.Sound_Load(3, "/s/one.wav", 0));
    EXPECT_EQ(sounds.slot(3).State, kSoundLoaded);
    // One second of mono 16-bit audio at 22,050 Hz is 22,050 × 2 = 44,100 bytes.
    EXPECT_EQ(sounds.slot(3).Data.size(), 44100u);
    ASSERT_TRUE(sounds.Sound_Play(3));
    EXPECT_EQ(sounds.slot(3).State, kSoundPlaying);
    // Sound_FindSlot maps a device handle back to the slot that owns it.
    EXPECT_EQ(sounds.Sound_FindSlot(sounds.slot(3).Device), 3);

    // The end is reported only once the full second has passed: the slot is still playing at 0.99
    // s and back to loaded at 1.01 s.
    hp.loop.wait(0.99);
    EXPECT_EQ(sounds.slot(3).State, kSoundPlaying);
    hp.loop.wait(0.02);
    EXPECT_EQ(sounds.slot(3).State, kSoundLoaded);

    sounds.Sound_Unload(3);
    EXPECT_EQ(sounds.slot(3).State, kSoundEmpty);
    EXPECT_TRUE(sounds.slot(3).Data.empty());
    EXPECT_EQ(hp.audio.openDevices(), 0u);
    EXPECT_EQ(log.lines, (Lines{"loaded 3", "start 3", "end 3", "unloaded 3"}));
    ASSERT_EQ(hp.audio.played().size(), 1u);
    EXPECT_FALSE(hp.audio.played()[0].cutOff);
}

TEST_F(SoundManagerTest, FlagsPlayAtOnceUnloadAtTheEndOrKeepTheListenerOut) {
    // kSoundPlayWhenLoaded starts playback at once, and kSoundUnloadAtEnd empties the slot after
    // the end. kSoundQuiet keeps slot 2's notices out of the log, so only slot 1's four lines
    // appear.
    ASSERT_TRUE(sounds.Sound_Load(1, "/s/one.wav", kSoundPlayWhenLoaded | kSoundUnloadAtEnd));
    EXPECT_EQ(sounds.slot(1).State, kSoundPlaying);
    ASSERT_TRUE(sounds.Sound_Load(2, "/s/one.wav", kSoundPlayWhenLoaded | kSoundQuiet));
    hp.loop.wait(1.5);
    EXPECT_EQ(sounds.slot(1).State, kSoundEmpty);
    EXPECT_EQ(sounds.slot(2).State, kSoundLoaded);
    sounds.Sound_Unload(2);
    EXPECT_EQ(log.lines, (Lines{"loaded 1", "start 1", "end 1", "unloaded 1"}));
}

// A listener that frees the slot when its sound ends, as the game window does.
TEST_F(SoundManagerTest, ListenerThatUnloadsAtTheEndLeavesTheSlotEmpty) {
    // Unloading from inside the end notice must still leave the slot empty, with no device, and
    // refuse a later play.
    struct Freeing final : SoundManagerNotifier {
        SoundManager* sounds = nullptr;
        void SoundPlayEnd(int slot) override { sounds->Sound_Unload(slot); }
    } freeing;
    freeing.sounds = &sounds;
    sounds.setNotifier(&freeing);
    ASSERT_TRUE(sounds.Sound_Load(5, "/s/one.wav", kSoundPlayWhenLoaded | kSoundUnloadAtEnd));
    hp.loop.wait(2.0);
    EXPECT_EQ(sounds.slot(5).State, kSoundEmpty);
    EXPECT_EQ(sounds.slot(5).Device, 0u);
    EXPECT_FALSE(sounds.Sound_Play(5));
}

TEST_F(SoundManagerTest, StopCutsThePlaybackOffAndTheEndFollows) {
    ASSERT_TRUE(sounds.Sound_Load(4, "/s/two.wav", kSoundPlayWhenLoaded));
    hp.loop.wait(0.5);
    // Stop only cuts the device off; the state turns to loaded once the loop delivers the end
    // notice.
    sounds.Sound_Stop(4);
    EXPECT_EQ(sounds.slot(4).State, kSoundPlaying);  // until the device lets go of it
    hp.loop.processEvents();
    EXPECT_EQ(sounds.slot(4).State, kSoundLoaded);
    EXPECT_TRUE(hp.audio.played()[0].cutOff);
    EXPECT_EQ(log.lines, (Lines{"loaded 4", "start 4", "end 4"}));
    // A stopped slot keeps its data and can play again, which records a second playback.
    ASSERT_TRUE(sounds.Sound_Play(4));
    EXPECT_EQ(hp.audio.played().size(), 2u);
}

// Reloading a playing slot cuts the old sound off; its late notice must not end the new one.
TEST_F(SoundManagerTest, LoadingAPlayingSlotUnloadsItFirst) {
    ASSERT_TRUE(sounds.Sound_Load(1, "/s/two.wav", kSoundPlayWhenLoaded));
    hp.loop.wait(0.5);
    // Reloading slot 1 unloads it first, so "unloaded 1" comes before the second load. The cut-off
    // first sound's end must not turn the new sound back to loaded.
    ASSERT_TRUE(sounds.Sound_Load(1, "/s/two.wav", kSoundPlayWhenLoaded));
    hp.loop.wait(0.5);
    EXPECT_EQ(sounds.slot(1).State, kSoundPlaying);
    EXPECT_EQ(log.lines, (Lines{"loaded 1", "start 1", "unloaded 1", "loaded 1", "start 1"}));
    EXPECT_TRUE(hp.audio.played()[0].cutOff);
    // The single "end 1" comes from the second sound, which ends at 2.5 s.
    hp.loop.wait(2.0);
    EXPECT_EQ(log.lines.back(), "end 1");
}

TEST_F(SoundManagerTest, UnreadableFileIsShownAndLeavesTheSlotEmpty) {
    ASSERT_TRUE(sounds.Sound_Load(2, "/s/one.wav", 0));
    // The failed load into an occupied slot unloads the old sound and leaves the slot empty. The
    // missing file adds no line to the log, since slot 3 held nothing.
    EXPECT_FALSE(sounds.Sound_Load(2, "/s/broken.wav", kSoundPlayWhenLoaded));
    EXPECT_FALSE(sounds.Sound_Load(3, "/s/missing.wav", 0));
    EXPECT_EQ(sounds.slot(2).State, kSoundEmpty);
    ASSERT_EQ(hp.dialogs.shown().size(), 2u);
    const MessageBoxRequest& box = hp.dialogs.shown()[0];
    EXPECT_EQ(box.text, "Not enough data, only 14, wanted 16");
    EXPECT_EQ(box.caption, "VelmoraMatgo");
    // Error boxes have a single OK button and no icon.
    EXPECT_EQ(box.buttons, MessageButtons::Ok);
    EXPECT_EQ(box.icon, MessageIcon::None);
    EXPECT_EQ(hp.dialogs.shown()[1].text, "Cannot open file");
    EXPECT_EQ(log.lines, (Lines{"loaded 2", "unloaded 2"}));
}

TEST_F(SoundManagerTest, SlotsOutsideOneToThirtyTwoAreRefused) {
    // Slot numbers run from 1 to 32 inclusive; 0, 33 and -1 are refused for both loading and
    // playing.
    for (const int slot : {0, 33, -1}) {
        EXPECT_FALSE(sounds.Sound_Load(slot, "/s/one.wav", 0)) << slot;
        EXPECT_FALSE(sounds.Sound_Play(slot)) << slot;
    }
    EXPECT_TRUE(sounds.Sound_Load(32, "/s/one.wav", 0));
    EXPECT_TRUE(sounds.Sound_Play(32));
    EXPECT_EQ(hp.audio.openDevices(), 1u);
}

TEST_F(SoundManagerTest, WithoutADeviceTheSoundLoadsButDoesNotPlay) {
    // When the device cannot open, the load still succeeds and logs "loaded", but playing returns
    // false and shows no dialog.
    hp.audio.setOpenFails(true);
    ASSERT_TRUE(sounds.Sound_Load(1, "/s/one.wav", kSoundPlayWhenLoaded));
    EXPECT_EQ(sounds.slot(1).State, kSoundLoaded);
    EXPECT_FALSE(sounds.Sound_Play(1));
    EXPECT_TRUE(hp.audio.played().empty());
    EXPECT_TRUE(hp.dialogs.shown().empty());
    EXPECT_EQ(log.lines, (Lines{"loaded 1"}));
}

TEST_F(SoundManagerTest, AllAtOnceStopsUnloadsAndCloses) {
    for (int slot = 1; slot <= kSoundSlots; ++slot) {
        ASSERT_TRUE(sounds.Sound_Load(slot, "/s/two.wav", kSoundPlayWhenLoaded));
    }
    // kAllSounds stops every slot at once, and after the end notices slot 17 stands loaded.
    sounds.Sound_Stop(kAllSounds);
    hp.loop.processEvents();
    EXPECT_EQ(sounds.slot(17).State, kSoundLoaded);
    // Slot 9 is playing again when Sound_Close runs, yet it must be unloaded only once.
    sounds.Sound_Play(9);
    sounds.Sound_Close();
    for (int slot = 1; slot <= kSoundSlots; ++slot) {
        EXPECT_EQ(sounds.slot(slot).State, kSoundEmpty) << slot;
    }
    EXPECT_EQ(hp.audio.openDevices(), 0u);
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "unloaded 9"), 1);
    // Waiting past the two-second clips brings no late notice, so the log still ends with slot
    // 32's unload.
    hp.loop.wait(3.0);
    EXPECT_EQ(log.lines.back(), "unloaded 32");
}

}  // namespace
}  // namespace matgo
