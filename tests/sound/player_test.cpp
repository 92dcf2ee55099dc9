/*
 * These tests drive the sound functions against an emulated sound device, with time moved forward
 * by advance_ms. The fixture starts the device and loads one half-second sound. Each test then
 * makes requests and checks the device's call log, the state of the buffer, or both. Positions
 * follow from 44100 bytes of samples per second, so 100 ms is 4410 bytes.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "emulated/emulated.h"
#include "platform/sound.h"
#include "support/temporary_folder.h"
#include "support/wave_files.h"

namespace {

using Log = std::vector<std::string>;

class SoundPlayer : public ::testing::Test {
   protected:
    // The window must be active before sound_start, which asks for it when setting the cooperative
    // level. The log is cleared last so that a test sees only the calls it causes itself.
    void SetUp() override {
        emulated::reset();
        window = emulated::create_window("FS2KMAIN");
        emulated::set_active_window(window);
        sound_start();
        // 0.5 s of 16-bit mono at 22050 Hz.
        ASSERT_TRUE(folder.ok());
        path = folder.write("half_second.wav", pcm_wave(1, 22050, 16, Bytes(22050, 0)));
        sound = sound_load(path.c_str());
        ASSERT_NE(sound.buffer, 0u);
        emulated::clear_call_log();
    }
    void TearDown() override {
        sound_release(sound);
        // SOUNDS outlives the fixture, so slots filled by one test are emptied here before the
        // next. Releasing an empty handle does nothing, which makes this loop fine for slots never
        // loaded.
        for (SoundHandle& s : SOUNDS) sound_release(s);
        sound_stop_device();
        emulated::uninstall();
    }
    // Returns a snapshot, so call it again after each step. Once the sound is released no buffer
    // matches and the result is a default value.
    emulated::BufferInfo info() const {
        for (const auto& b : emulated::sound_buffers())
            if (b.handle == sound.buffer) return b;
        return {};
    }

    TemporaryFolder folder{"sound_test"};
    std::string path;
    os::Window window = 0;
    SoundHandle sound{0};
};

TEST_F(SoundPlayer, StartsTheDeviceForTheActiveWindowAndStopsItOnce) {
    // SetUp has already started the device; stopping it first lets the log show a complete start.
    sound_stop_device();
    emulated::clear_call_log();
    emulated::set_active_window(emulated::create_window("PANEL"));
    sound_start();
    EXPECT_EQ(emulated::call_log(), (Log{"create_sound_device", "active_window", "set_cooperative_level 1"}));
    EXPECT_EQ(emulated::cooperative_window(), os::active_window());
    EXPECT_EQ(emulated::cooperative_level(), os::kCooperativeNormal);
    emulated::clear_call_log();
    sound_stop_device();
    sound_stop_device();
    EXPECT_EQ(emulated::call_log(), (Log{"release_sound_device"}));
    EXPECT_FALSE(emulated::sound_device_exists());
}

TEST_F(SoundPlayer, VolumeIsLimitedBeforeItIsApplied) {
    struct Case {
        std::int32_t asked;
        // Volumes are held within -10000 to 0. The two integer extremes check that limiting them
        // does not overflow.
        int applied;
    } cases[] = {{500, 0}, {0, 0}, {-300, -300}, {-10000, -10000}, {-20000, -10000}, {INT_MIN, -10000}, {INT_MAX, 0}};
    for (const Case& c : cases) {
        sound_set_volume(sound, c.asked);
        EXPECT_EQ(info().volume, c.applied) << c.asked;
    }
}

TEST_F(SoundPlayer, PlayDoesNotRestartAPlayingSound) {
    sound_play(sound, 0);
    emulated::advance_ms(100);
    EXPECT_EQ(sound_is_playing(sound), 1);
    sound_play(sound, 0);
    sound_play(sound, 1);
    emulated::advance_ms(100);
    EXPECT_EQ(info().plays_started, 1u);
    // 200 ms of uninterrupted play is 8820 bytes; a restart at 100 ms would have left 4410.
    EXPECT_EQ(info().position_bytes, 8820u);
    EXPECT_FALSE(info().looping);
    emulated::advance_ms(300);
    EXPECT_EQ(sound_is_playing(sound), 0);
    sound_play(sound, 0);
    EXPECT_EQ(info().plays_started, 2u);
    EXPECT_EQ(info().last_started_ms, 500u);
}

TEST_F(SoundPlayer, RepeatedRequestsEveryTickRepeatOrLoop) {
    SoundHandle loop = sound_load(path.c_str());
    std::vector<std::uint64_t> starts;
    for (int tick = 0; tick < 40; ++tick) {
        sound_play(sound, 0);
        sound_play(loop, 1);
        if (info().last_started_ms == emulated::now_ms()) starts.push_back(emulated::now_ms());
        emulated::advance_ms(55);
    }
    // The sound lasts 500 ms and ticks come every 55 ms: at 495 it still plays, so 550 is the
    // first tick that can restart it. The last tick is at 2145, before a fifth start at 2200.
    EXPECT_EQ(starts, (std::vector<std::uint64_t>{0, 550, 1100, 1650}));
    EXPECT_EQ(sound_is_playing(loop), 1);
    for (const auto& b : emulated::sound_buffers())
        if (b.handle == loop.buffer) {
            EXPECT_EQ(b.plays_started, 1u);
            EXPECT_TRUE(b.looping);
        }
    sound_release(loop);
}

TEST_F(SoundPlayer, StopKeepsThePositionAndSetPositionRewinds) {
    sound_play(sound, 1);
    emulated::advance_ms(200);
    sound_stop(sound);
    EXPECT_EQ(sound_is_playing(sound), 0);
    emulated::advance_ms(200);
    EXPECT_EQ(info().position_bytes, 8820u);
    sound_set_position(sound, 0);
    EXPECT_EQ(info().position_bytes, 0u);
    sound_play(sound, 0);
    // Play from the start lasts 500 ms, so it is still running at 499. Resuming at byte 8820 would
    // have ended after 300 ms.
    emulated::advance_ms(499);
    EXPECT_EQ(sound_is_playing(sound), 1);
}

TEST_F(SoundPlayer, ReleasingTwiceReleasesOnce) {
    // Release zeroes the handle, so the copy keeps the number expected in the log.
    SoundHandle copy = sound;
    sound_release(sound);
    EXPECT_EQ(sound.buffer, 0u);
    sound_release(sound);
    EXPECT_EQ(emulated::call_log(), (Log{"release_sound_buffer " + std::to_string(copy.buffer)}));
    EXPECT_TRUE(emulated::sound_buffers().empty());
}

TEST_F(SoundPlayer, AnEmptyHandleDoesNothing) {
    SoundHandle empty{0};
    sound_play(empty, 0);
    sound_play(empty, 1);
    sound_stop(empty);
    sound_set_position(empty, 0);
    sound_set_volume(empty, -100);
    EXPECT_EQ(sound_is_playing(empty), 0);
    sound_release(empty);
    // Nothing was loaded into this slot, so the shorthands meet an empty handle too.
    play_once(SOUND_CLICK);
    EXPECT_FALSE(is_playing(SOUND_CLICK));
    EXPECT_TRUE(emulated::call_log().empty());
}

TEST_F(SoundPlayer, ShorthandsWorkOnTheModuleSounds) {
    SOUNDS[SOUND_CLICK] = sound_load(path.c_str());
    SOUNDS[SOUND_INVERTERS] = sound_load(path.c_str());
    play_once(SOUND_CLICK);
    play_looping(SOUND_INVERTERS);
    set_volume(SOUND_INVERTERS, -20000);
    // 600 ms is past the end of the single play, while the looping sound is in its second pass,
    // away from position 0, so the rewind has something to undo.
    emulated::advance_ms(600);
    EXPECT_FALSE(is_playing(SOUND_CLICK));
    EXPECT_TRUE(is_playing(SOUND_INVERTERS));
    stop_sound(SOUND_INVERTERS);
    rewind_sound(SOUND_INVERTERS);
    EXPECT_FALSE(is_playing(SOUND_INVERTERS));
    for (const auto& b : emulated::sound_buffers())
        if (b.handle == SOUNDS[SOUND_INVERTERS].buffer) {
            EXPECT_EQ(b.volume, -10000);
            EXPECT_EQ(b.position_bytes, 0u);
        }
}

}  // namespace
