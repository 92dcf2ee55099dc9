/*
 * Runs the os sound calls on an emulated device whose clock these tests move with advance_ms, so
 * positions, ends and restarts can be checked to the millisecond. Buffers are created, locked,
 * filled and unlocked by the fixture, then played. emulated::mix appends what was heard since the
 * previous mix to a vector of interleaved left and right 16-bit samples. A test therefore advances
 * first and mixes afterwards, and compares the samples with values worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "emulated/emulated.h"

namespace {

// Derives the dependent fields from the three given: 2 channels of 16 bits make a block of 4
// bytes, and at 22050 Hz that is 88200 bytes per second. The leading 1 is the format tag for PCM.
os::WaveFormat pcm(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    std::uint16_t block = static_cast<std::uint16_t>(channels * bits / 8);
    return os::WaveFormat{1, channels, rate, rate * block, block, bits};
}

class SoundDevice : public ::testing::Test {
   protected:
    // Two tests call this again for each of their cases, so it has to start from a full reset and
    // replace both handles.
    void SetUp() override {
        emulated::reset();
        window = emulated::create_window("FS2KMAIN");
        device = os::create_sound_device();
        ASSERT_NE(device, 0u);
    }
    void TearDown() override { emulated::uninstall(); }

    // A buffer filled with `frames` frames of samples given per frame (one value per channel).
    os::SoundBuffer buffer_of(const os::WaveFormat& format, const std::vector<int>& values) {
        // `values` counts single samples, not frames: a stereo frame takes two entries, left then
        // right.
        std::uint32_t bytes = static_cast<std::uint32_t>(values.size() * format.bits_per_sample / 8);
        os::SoundBuffer buffer = os::create_sound_buffer(device, {0x100E2, bytes, format});
        EXPECT_NE(buffer, 0u);
        void* first = nullptr;
        std::uint32_t first_bytes = 0;
        // Passing null for the second region expects the whole buffer in the first one, which
        // holds as long as no lock split is set.
        EXPECT_TRUE(os::lock_sound_buffer(buffer, &first, &first_bytes, nullptr, nullptr));
        auto* out = static_cast<std::uint8_t*>(first);
        for (std::size_t i = 0; i < values.size(); ++i) {
            // 8-bit samples are unsigned with silence at 128, while 16-bit samples are signed with
            // silence at 0.
            if (format.bits_per_sample == 8) {
                out[i] = static_cast<std::uint8_t>(values[i]);
            } else {
                std::int16_t v = static_cast<std::int16_t>(values[i]);
                std::memcpy(out + 2 * i, &v, 2);
            }
        }
        os::unlock_sound_buffer(buffer);
        return buffer;
    }
    os::SoundBuffer constant_buffer(std::uint32_t rate, std::uint32_t frames, int value) {
        return buffer_of(pcm(1, rate, 16), std::vector<int>(frames, value));
    }
    // Returns a copy of the state at this moment. It does not follow the clock, so tests ask again
    // after each advance.
    emulated::BufferInfo info(os::SoundBuffer buffer) {
        for (const auto& b : emulated::sound_buffers())
            if (b.handle == buffer) return b;
        // Marks the test as failed but lets it run on with an empty answer.
        ADD_FAILURE() << "no buffer " << buffer;
        return {};
    }

    os::Window window = 0;
    os::SoundDevice device = 0;
};

// The systems tick asks for a warning every 55 ms while its condition holds.
os::SoundBuffer requested;
// The callback receives no pointer to the test, so the buffer to play reaches it through the
// global.
void request_once(os::Window, std::uint32_t, std::uintptr_t, std::uint32_t) { os::play_sound_buffer(requested, false); }

// A request during play must change nothing. 4000 frames last 500 ms, so the tick at 495 is
// ignored and the one at 550 restarts the sound. 3960 frames last 495 ms, exactly nine ticks, so
// the buffer must count as ended when the ninth tick asks again.
TEST_F(SoundDevice, AOneShotRequestedEveryTickRepeatsBackToBack) {
    struct Case {
        std::uint32_t frames;  // at 8000 Hz
        std::vector<std::uint64_t> starts_ms;
    } cases[] = {
        {4000, {0, 550, 1100, 1650}},  // 0.5 s: each repeat at the first tick after the end
        {3960, {0, 495, 990, 1485}},   // 0.495 s, nine ticks: each repeat right at the end
    };
    for (const Case& c : cases) {
        SetUp();
        requested = constant_buffer(8000, c.frames, 1000);
        ASSERT_TRUE(os::set_timer(window, 60, 55, request_once));
        // The timer fires first at 55 ms, so the request at 0 is made by hand.
        request_once(0, 0, 0, 0);
        std::vector<std::uint64_t> starts;
        std::uint64_t seen = 0;
        std::vector<std::int16_t> stereo;
        for (int tick = 0; tick < 40; ++tick) {
            emulated::advance_ms(55);
            emulated::mix(8000, stereo);
            emulated::BufferInfo b = info(requested);
            // A change in the count marks a new start. A tick is shorter than either sound, so no
            // start can slip by between two looks.
            if (b.plays_started != seen) starts.push_back(b.last_started_ms);
            seen = b.plays_started;
        }
        // 40 ticks make 2200 ms, enough for a fifth start, at 2200 or at 1980; just the first four
        // are compared.
        starts.resize(std::min<std::size_t>(starts.size(), 4));
        EXPECT_EQ(starts, c.starts_ms) << c.frames;

        // What was heard: exactly one whole copy from each start, never two at once.
        std::size_t heard_until = c.starts_ms[3] * 8 + c.frames;
        ASSERT_GE(stereo.size() / 2, heard_until);
        std::vector<bool> expected(heard_until, false);
        // 8000 Hz gives 8 frames per millisecond, so a start at 550 ms begins at frame 4400. Two
        // copies at once would read 2000 instead of 1000.
        for (std::uint64_t start : c.starts_ms)
            for (std::size_t n = start * 8; n < start * 8 + c.frames; ++n) expected[n] = true;
        for (std::size_t n = 0; n < heard_until; ++n) {
            ASSERT_EQ(stereo[2 * n], expected[n] ? 1000 : 0) << c.frames << " frame " << n;
            ASSERT_EQ(stereo[2 * n + 1], stereo[2 * n]) << n;
        }
    }
}

// 11025 frames at 22050 Hz last exactly 500 ms: still playing at 499, ended and rewound to 0 at
// 500. The second play then counts as a new start.
TEST_F(SoundDevice, OneShotEndsAtItsEndAndRewinds) {
    os::SoundBuffer b = constant_buffer(22050, 11025, 1);  // 0.5 s, 44100 bytes per second
    ASSERT_TRUE(os::play_sound_buffer(b, false));
    emulated::advance_ms(100);
    EXPECT_EQ(info(b).position_bytes, 4410u);
    EXPECT_EQ(os::sound_buffer_status(b), os::kStatusPlaying);
    emulated::advance_ms(399);
    EXPECT_EQ(os::sound_buffer_status(b), os::kStatusPlaying);
    emulated::advance_ms(1);
    EXPECT_EQ(os::sound_buffer_status(b), 0u);
    EXPECT_EQ(info(b).position_bytes, 0u);
    ASSERT_TRUE(os::play_sound_buffer(b, false));
    EXPECT_EQ(info(b).plays_started, 2u);
    EXPECT_EQ(info(b).last_started_ms, 500u);
}

TEST_F(SoundDevice, PlayOnAPlayingBufferContinuesStopKeepsThePosition) {
    os::SoundBuffer b = constant_buffer(22050, 11025, 1);
    ASSERT_TRUE(os::play_sound_buffer(b, false));
    emulated::advance_ms(100);
    ASSERT_TRUE(os::play_sound_buffer(b, false));
    emulated::advance_ms(100);
    // The second play came at 100 ms. Had it restarted the sound, the position would be 4410, not
    // 8820.
    EXPECT_EQ(info(b).plays_started, 1u);
    EXPECT_EQ(info(b).position_bytes, 8820u);
    ASSERT_TRUE(os::stop_sound_buffer(b));
    emulated::advance_ms(1000);
    EXPECT_EQ(info(b).position_bytes, 8820u);
    EXPECT_FALSE(info(b).playing);
    ASSERT_TRUE(os::play_sound_buffer(b, false));
    // The buffer has 22050 bytes, so 13230 remain, exactly 300 ms at 44100 bytes per second.
    emulated::advance_ms(299);  // 8820 + 13185.9 bytes: still short of the end
    EXPECT_TRUE(info(b).playing);
    emulated::advance_ms(1);
    EXPECT_FALSE(info(b).playing);

    ASSERT_TRUE(os::set_sound_buffer_position(b, 1001));
    EXPECT_EQ(info(b).position_bytes, 1000u);  // block aligned
    // The position must lie inside the buffer, and its size of 22050 is already one past the last
    // byte.
    EXPECT_FALSE(os::set_sound_buffer_position(b, 22050));
    EXPECT_TRUE(os::set_sound_buffer_volume(b, -2500));
    // Volumes run from -10000 to 0. A refused value leaves the last accepted one, -2500, in place.
    EXPECT_FALSE(os::set_sound_buffer_volume(b, 1));
    EXPECT_FALSE(os::set_sound_buffer_volume(b, -10001));
    EXPECT_EQ(info(b).volume, -2500);

    // Asking a loop to play once lets it finish the pass it is in.
    ASSERT_TRUE(os::set_sound_buffer_position(b, 0));
    ASSERT_TRUE(os::play_sound_buffer(b, true));
    // One pass takes 500 ms, so 700 ms is 200 ms into the second pass, at byte 8820. The remaining
    // 300 ms must still play after the loop is turned into a single play.
    emulated::advance_ms(700);
    ASSERT_TRUE(os::play_sound_buffer(b, false));
    EXPECT_EQ(info(b).position_bytes, 8820u);
    emulated::advance_ms(299);
    EXPECT_EQ(os::sound_buffer_status(b), os::kStatusPlaying);
    emulated::advance_ms(1);
    EXPECT_EQ(os::sound_buffer_status(b), 0u);
}

// The ramp lasts 12.5 ms, so each 55 ms mix ends inside a pass, after 4.4 of them. Every frame has
// its own value and none is 0, so a gap, a repeat or a restart at a mix boundary shows.
TEST_F(SoundDevice, LoopingPlaysOnWithoutGapsAcrossMixes) {
    std::vector<int> ramp(100);
    for (int i = 0; i < 100; ++i) ramp[static_cast<std::size_t>(i)] = 100 * (i + 1);
    os::SoundBuffer b = buffer_of(pcm(1, 8000, 16), ramp);
    std::vector<std::int16_t> stereo;
    for (int tick = 0; tick < 40; ++tick) {
        // Asking again on every tick must leave the loop running; the count of starts stays at 1.
        ASSERT_TRUE(os::play_sound_buffer(b, true));
        EXPECT_EQ(os::sound_buffer_status(b), os::kStatusPlaying | os::kStatusLooping);
        emulated::advance_ms(55);
        emulated::mix(8000, stereo);
    }
    EXPECT_EQ(info(b).plays_started, 1u);
    EXPECT_EQ(info(b).position_bytes, (2200 * 16) % 200);
    ASSERT_EQ(stereo.size(), 2u * 8000 * 2200 / 1000);
    for (std::size_t n = 0; n < stereo.size() / 2; ++n) {
        ASSERT_EQ(stereo[2 * n], 100 * static_cast<int>(n % 100 + 1)) << n;
        ASSERT_EQ(stereo[2 * n + 1], stereo[2 * n]) << n;
    }
}

// Volume is in hundredths of a decibel, so the factor is 10 to the power of volume / 2000: -600
// gives 0.501, which turns 10000 into 5012, and -10000 leaves 0.1, which rounds to 0.
TEST_F(SoundDevice, MixerPlacesAClickAtItsSampleWithItsVolume) {
    struct Case {
        int volume;
        int expected;
    } cases[] = {{0, 10000}, {-600, 5012}, {-2000, 1000}, {-10000, 0}};
    for (const Case& c : cases) {
        SetUp();
        std::vector<int> click(1000, 0);
        click[100] = 10000;
        os::SoundBuffer b = buffer_of(pcm(1, 44100, 16), click);
        ASSERT_TRUE(os::set_sound_buffer_volume(b, c.volume));
        std::vector<std::int16_t> stereo;
        emulated::advance_ms(100);
        emulated::mix(44100, stereo);
        ASSERT_TRUE(os::play_sound_buffer(b, false));
        emulated::advance_ms(100);
        emulated::mix(44100, stereo);
        ASSERT_EQ(stereo.size(), 2u * 8820);
        for (std::size_t n = 0; n < 8820; ++n) {
            // The first 100 ms of silence are 4410 frames, and the click sits 100 frames into the
            // buffer. It is shorter than the second 100 ms, so it is heard once.
            int expected = n == 4410 + 100 ? c.expected : 0;
            ASSERT_EQ(stereo[2 * n], expected) << c.volume << " frame " << n;
            ASSERT_EQ(stereo[2 * n + 1], expected) << c.volume << " frame " << n;
        }
    }
}

// An 8-bit sample is centred and scaled by 256: 64 becomes 16384 and -32 becomes -8192. The mono
// buffer goes to both channels at full level, and the sum is clipped, not wrapped.
TEST_F(SoundDevice, MixerResamplesEightBitStereoAndClips) {
    // 8-bit stereo at 22050 Hz mixed at 44100: each source frame covers two output frames.
    os::SoundBuffer low = buffer_of(pcm(2, 22050, 8), {128 + 64, 128 - 32, 128 + 64, 128 - 32});
    os::SoundBuffer loud = constant_buffer(44100, 8, 30000);
    ASSERT_TRUE(os::play_sound_buffer(low, true));
    ASSERT_TRUE(os::play_sound_buffer(loud, true));
    emulated::advance_ms(10);
    std::vector<std::int16_t> stereo;
    emulated::mix(44100, stereo);
    ASSERT_EQ(stereo.size(), 2u * 441);
    for (std::size_t n = 0; n < 441; ++n) {
        ASSERT_EQ(stereo[2 * n], 32767) << n;             // 16384 + 30000, clipped
        ASSERT_EQ(stereo[2 * n + 1], 30000 - 8192) << n;  // right channel
    }
    ASSERT_TRUE(os::stop_sound_buffer(loud));
    emulated::advance_ms(10);
    // mix appends, so without this the loop would read the old samples again.
    stereo.clear();
    emulated::mix(44100, stereo);
    for (std::size_t n = 0; n < 441; ++n) ASSERT_EQ(stereo[2 * n], 16384) << n;
}

// At 1000 Hz one frame is one millisecond. There is just one mix at the end, so the mixer must
// apply each change at its own time: 10 frames at 8000, 10 at a tenth of that, then silence after
// the release.
TEST_F(SoundDevice, VolumeChangesAndReleasesAreHeardWhenTheyHappen) {
    os::SoundBuffer b = constant_buffer(1000, 1000, 8000);
    ASSERT_TRUE(os::play_sound_buffer(b, true));
    emulated::advance_ms(10);
    ASSERT_TRUE(os::set_sound_buffer_volume(b, -2000));
    emulated::advance_ms(10);
    os::release_sound_buffer(b);
    emulated::advance_ms(10);
    std::vector<std::int16_t> stereo;
    emulated::mix(1000, stereo);
    ASSERT_EQ(stereo.size(), 60u);
    for (std::size_t n = 0; n < 30; ++n) EXPECT_EQ(stereo[2 * n], n < 10 ? 8000 : n < 20 ? 800 : 0) << n;
    EXPECT_TRUE(emulated::sound_buffers().empty());
}

TEST_F(SoundDevice, DeviceAndBufferRules) {
    // Buffers need a live device, a usable format and at least a few bytes.
    EXPECT_EQ(os::create_sound_buffer(device, {0x100E2, 0, pcm(1, 22050, 16)}), 0u);
    // A format without channels is refused, as is the next one, which has a tag other than 1 and
    // 4-bit samples.
    EXPECT_EQ(os::create_sound_buffer(device, {0x100E2, 100, {1, 0, 22050, 0, 0, 16}}), 0u);
    EXPECT_EQ(os::create_sound_buffer(device, {0x100E2, 100, {2, 1, 22050, 11025, 512, 4}}), 0u);
    EXPECT_EQ(os::create_sound_buffer(device + 1, {0x100E2, 100, pcm(1, 22050, 16)}), 0u);
    // The level needs a real window; 0 is refused.
    EXPECT_FALSE(os::set_cooperative_level(device, 0, os::kCooperativeNormal));
    EXPECT_TRUE(os::set_cooperative_level(device, window, os::kCooperativeNormal));
    EXPECT_EQ(emulated::cooperative_level(), 1);
    EXPECT_EQ(emulated::cooperative_window(), window);

    // A buffer without volume control refuses volume changes.
    os::SoundBuffer plain = os::create_sound_buffer(device, {0x2, 100, pcm(1, 22050, 16)});
    ASSERT_NE(plain, 0u);
    EXPECT_FALSE(os::set_sound_buffer_volume(plain, -100));

    // Locks may come in two regions or fail.
    emulated::set_lock_split(30);
    void* first = nullptr;
    void* second = nullptr;
    std::uint32_t first_bytes = 0;
    std::uint32_t second_bytes = 0;
    // The 100 bytes come as 30 and 70. The second region starts right where the first one ends.
    ASSERT_TRUE(os::lock_sound_buffer(plain, &first, &first_bytes, &second, &second_bytes));
    EXPECT_EQ(first_bytes, 30u);
    EXPECT_EQ(second_bytes, 70u);
    EXPECT_EQ(static_cast<std::uint8_t*>(second), static_cast<std::uint8_t*>(first) + 30);
    emulated::set_lock_fails(true);
    EXPECT_FALSE(os::lock_sound_buffer(plain, &first, &first_bytes, &second, &second_bytes));

    // Releasing the device takes its buffers with it.
    os::release_sound_device(device);
    EXPECT_FALSE(emulated::sound_device_exists());
    EXPECT_TRUE(emulated::sound_buffers().empty());
    // The handle outlives its buffer here, and using it must fail cleanly.
    EXPECT_FALSE(os::play_sound_buffer(plain, false));

    emulated::set_sound_device_available(false);
    EXPECT_EQ(os::create_sound_device(), 0u);
}

}  // namespace
