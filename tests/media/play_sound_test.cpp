/*
 * Tests 소리_재생하기 and Sounds_CloseDown against a headless platform with in-memory sound files,
 * virtual time and a recording audio device. The fixture points the game at a program folder whose
 * sounds subfolder holds a short clip, a long clip, a voice-folder clip and a broken file. Each
 * test calls the player and then checks the window's current slot, the slot states, what the
 * device played, any dialogs shown and how far virtual time advanced.
 */
#include "media/play_sound.h"

#include <gtest/gtest.h>

#include "media/riff_bytes.h"
#include "media/sound_fixture.h"

namespace matgo {
namespace {

using namespace matgo::test;

// This must equal RunPath plus the sounds subfolder, so the files added here are the ones the
// player looks up.
constexpr const char* kSounds = "/opt/velmora-matgo/sounds/";

class PlaySound : public testing::Test {
  protected:
    PlaySound() {
        game.Program.RunPath = "/opt/velmora-matgo/";
        game.Program.AppName = "VelmoraMatgo";
        hp.files.addFile(std::string(kSounds) + "TUCK.wav", Clip(0.2));
        hp.files.addFile(std::string(kSounds) + "LONG.wav", Clip(5.0));
        hp.files.addFile(std::string(kSounds) + "F/GO1.wav", Clip(0.6));
        // A RIFF file whose form type is not WAVE, which the reader refuses with "Incorrect
        // format".
        hp.files.addFile(std::string(kSounds) + "BROKEN.wav", Riff("AVI ", {}));
    }

    std::size_t playedCount() const { return hp.audio.played().size(); }

    HeadlessPlatform hp;
    Game game{hp.services()};
};

TEST_F(PlaySound, PlaysFromItsVoiceFolderAndTheWindowFreesTheSlotAtTheEnd) {
    // With the voice folder "F", the clip is found under sounds/F/. Without a wait, starting
    // leaves the clock at 0.
    소리_재생하기(game, "GO1", 1, false, "F");
    EXPECT_EQ(game.window.SoundSlot, 1);
    EXPECT_EQ(game.Sounds.slot(1).State, kSoundPlaying);
    ASSERT_EQ(playedCount(), 1u);
    EXPECT_NEAR(hp.audio.played()[0].seconds, 0.6, 1e-3);
    EXPECT_EQ(hp.loop.now(), 0.0);

    // After one virtual second the 0.6 s clip has ended, and the window's end handling frees the
    // slot and closes the device.
    hp.loop.wait(1.0);
    EXPECT_EQ(game.Sounds.slot(1).State, kSoundEmpty);
    EXPECT_EQ(hp.audio.openDevices(), 0u);

    소리_재생하기(game, "GO1");  // not in the sounds folder itself
    EXPECT_EQ(playedCount(), 1u);
}

TEST_F(PlaySound, EleventhSoundReusesSlotOneAndCutsTheFirstOff) {
    // Ten long clips fill slots 1 to 10 in turn, and all are still playing.
    for (int n = 1; n <= 10; ++n) {
        소리_재생하기(game, "LONG");
    }
    EXPECT_EQ(game.window.SoundSlot, 10);
    for (int slot = 1; slot <= 10; ++slot) {
        EXPECT_EQ(game.Sounds.slot(slot).State, kSoundPlaying) << slot;
    }
    EXPECT_FALSE(hp.audio.played()[0].cutOff);

    // The eleventh sound wraps round to slot 1 and cuts off the first clip. The slot then holds
    // only TUCK's sample bytes, which is the file less the 44 bytes ahead of them, and slot 11 is
    // never used.
    소리_재생하기(game, "TUCK");
    EXPECT_EQ(game.window.SoundSlot, 1);
    EXPECT_TRUE(hp.audio.played()[0].cutOff);
    EXPECT_FALSE(hp.audio.played()[1].cutOff);
    EXPECT_EQ(game.Sounds.slot(1).Data.size(), Clip(0.2).size() - 44);
    EXPECT_EQ(game.Sounds.slot(11).State, kSoundEmpty);
}

TEST_F(PlaySound, WaitsAfterTheStartWhenAsked) {
    // The 0.3 s wait comes after the start, which stays at time 0.
    소리_재생하기(game, "TUCK", 1, true, "", 0.3f);
    EXPECT_NEAR(hp.loop.now(), 0.3, 1e-6);
    EXPECT_EQ(hp.audio.played().at(0).startedAt, 0.0);
}

TEST_F(PlaySound, SoundOffPlaysNothingButStillWaits) {
    // "F" turns sound off, yet the requested wait still elapses and no slot is taken.
    game.SoundFlag = "F";
    소리_재생하기(game, "TUCK", 1, true, "", 0.3f);
    EXPECT_NEAR(hp.loop.now(), 0.3, 1e-6);
    EXPECT_EQ(playedCount(), 0u);
    EXPECT_EQ(game.window.SoundSlot, 0);
    EXPECT_EQ(game.Sounds.slot(1).State, kSoundEmpty);
}

TEST_F(PlaySound, OnlyTheNormalWindowPlaysOrWaits) {
    // Neither a minimised nor a maximised window plays anything or waits.
    for (const WindowState state : {WindowState::Minimised, WindowState::Maximised}) {
        game.window.State = state;
        소리_재생하기(game, "TUCK", 1, true, "", 0.3f);
        EXPECT_EQ(hp.loop.now(), 0.0);
        EXPECT_EQ(playedCount(), 0u);
    }
}

TEST_F(PlaySound, MissingFileIsSkippedWithoutAWait) {
    // A missing file is skipped silently, with no dialog, no slot and no wait, unlike an
    // unreadable file.
    소리_재생하기(game, "NOSUCH", 1, true, "", 0.3f);
    EXPECT_EQ(hp.loop.now(), 0.0);
    EXPECT_EQ(game.window.SoundSlot, 0);
    EXPECT_TRUE(hp.dialogs.shown().empty());
}

TEST_F(PlaySound, UnreadableFileIsShownAndFreesTheCategorySlot) {
    소리_재생하기(game, "LONG");
    소리_재생하기(game, "LONG");
    // After this failed load, slot 1 still plays while slots 2 and 3 are empty. The dialog uses
    // the AppName as its caption, and the wait still runs.
    소리_재생하기(game, "BROKEN", 2, true, "", 0.3f);
    ASSERT_EQ(hp.dialogs.shown().size(), 1u);
    EXPECT_EQ(hp.dialogs.shown()[0].text, "Incorrect format");
    EXPECT_EQ(hp.dialogs.shown()[0].caption, "VelmoraMatgo");
    EXPECT_EQ(game.Sounds.slot(2).State, kSoundEmpty);
    EXPECT_EQ(game.Sounds.slot(3).State, kSoundEmpty);
    EXPECT_EQ(game.Sounds.slot(1).State, kSoundPlaying);
    EXPECT_NEAR(hp.loop.now(), 0.3, 1e-6);
}

TEST_F(PlaySound, WithoutASoundDeviceTheGameGoesOnSilently) {
    // The device refuses to open, so nothing plays and no dialog is shown, but the wait still
    // runs.
    hp.audio.setOpenFails(true);
    소리_재생하기(game, "TUCK", 1, true, "", 0.3f);
    EXPECT_EQ(playedCount(), 0u);
    EXPECT_TRUE(hp.dialogs.shown().empty());
    EXPECT_NEAR(hp.loop.now(), 0.3, 1e-6);
}

TEST_F(PlaySound, CloseDownStopsAndFreesEverySlot) {
    for (int n = 1; n <= 4; ++n) {
        소리_재생하기(game, "LONG");
    }
    // Close-down stops the four playing clips and frees all kSoundSlots slots. Waiting past the 5
    // s clip length afterwards shows that no late end notice fills a slot again.
    Sounds_CloseDown(game);
    for (int slot = 1; slot <= kSoundSlots; ++slot) {
        EXPECT_EQ(game.Sounds.slot(slot).State, kSoundEmpty) << slot;
    }
    EXPECT_EQ(hp.audio.openDevices(), 0u);
    EXPECT_TRUE(hp.audio.played()[3].cutOff);
    hp.loop.wait(6.0);
    EXPECT_EQ(game.Sounds.slot(1).State, kSoundEmpty);
}

}  // namespace
}  // namespace matgo
