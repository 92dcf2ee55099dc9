/*
 * Builds wave files byte by byte, whole or damaged in one particular way, loads them through
 * sound_load and compares the resulting buffer with what went into the file. The emulated sound
 * system stands in for the real device: it keeps each buffer's description and data and logs the
 * calls made to it, so a test can also see which calls a failed load made. Each test starts from a
 * reset emulation with the device started and an empty log. The last test does the same with
 * recordings installed on the machine, if they are there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "emulated/emulated.h"
#include "platform/sound.h"
#include "support/temporary_folder.h"
#include "support/wave_files.h"

namespace {

class SoundLoad : public ::testing::Test {
   protected:
    void SetUp() override {
        emulated::reset();
        emulated::set_active_window(emulated::create_window("FS2KMAIN"));
        sound_start();
        // Cleared last, so that the calls made by starting the device don't count as a test's own.
        emulated::clear_call_log();
    }
    // The device is stopped while the emulation that receives its calls is still installed.
    void TearDown() override {
        sound_stop_device();
        emulated::uninstall();
    }
    // A log line is the call's name followed by its arguments, as in "create_sound_buffer 101", so
    // only the start of the line is compared.
    bool created_a_buffer() const {
        const auto& log = emulated::call_log();
        return std::any_of(log.begin(), log.end(),
                           [](const std::string& line) { return line.rfind("create_sound_buffer", 0) == 0; });
    }
    TemporaryFolder folder{"sound_test"};
};

// Joins the parts in the given order and adds nothing between them; headers and pad bytes come
// from chunk and riff.
Bytes chunks(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}
// A claimed size other than the default -1 goes into the header in place of the body's real
// length, which makes a chunk that lies about its size. Without pad, a body of odd length is not
// followed by its filler byte.
Bytes chunk(const char* tag, const Bytes& body, std::int64_t claimed = -1, bool pad = true) {
    Bytes out;
    put_chunk(out, tag, body, claimed, pad);
    return out;
}
Bytes cut(Bytes bytes, std::size_t length) {
    bytes.resize(length);
    return bytes;
}

TEST_F(SoundLoad, WalksTheChunksOfWellAndBadlyFormedFiles) {
    const Bytes fmt = chunk("fmt ", format_body(1, 22050, 16));
    const Bytes samples = sample_body(10);
    const Bytes data = chunk("data", samples);
    const Bytes plain = riff(chunks({fmt, data}));
    // A data chunk that claims twice what the file holds, the file ending on a page boundary.
    const Bytes page_samples = sample_body(4096 - 12 - fmt.size() - 8);
    // The sizes add up to one page: 12 bytes of RIFF header, the fmt chunk, 8 bytes of data header
    // and 4076 bytes less the fmt chunk of samples make 4096. If such a file is mapped into
    // memory, no zero-filled rest of a page follows it, so reading on past its end would fault
    // instead of yielding zeros.
    const Bytes page_file = riff(chunks({fmt, chunk("data", page_samples, 8192)}));

    // The cases pin down where the chunk walk ends: at the end of the file or of the RIFF size,
    // whichever comes first. A RIFF size of 0xFFFFFFF0 does no harm while the chunks are whole,
    // but one that ends after the fmt chunk hides the data behind it.
    struct Case {
        const char* name;
        Bytes file;
        Bytes samples;  // empty: the load fails
        // Expected bits per sample. A fmt body of 14 bytes ends just before that field, so its
        // case expects 0.
        std::uint16_t bits = 16;
    } cases[] = {
        {"plain", plain, samples},
        {"odd chunk before data, pad byte skipped", riff(chunks({fmt, chunk("LIST", {1, 2, 3}), data})), samples},
        {"odd data chunk at the end without pad", riff(chunks({fmt, chunk("data", sample_body(11), -1, false)})),
         sample_body(11)},
        {"data before fmt", riff(chunks({data, fmt})), samples},
        {"the first data chunk counts", riff(chunks({data, chunk("data", sample_body(20)), fmt})), samples},
        {"fmt of 12 bytes", riff(chunks({chunk("fmt ", format_body(1, 22050, 16, 12)), data})), {}},
        {"fmt of exactly 14 bytes", riff(chunks({chunk("fmt ", format_body(1, 22050, 16, 14)), data})), samples, 0},
        {"fmt of 18 bytes", riff(chunks({chunk("fmt ", format_body(1, 22050, 16, 18)), data})), samples},
        {"no fmt", riff(chunks({data})), {}},
        {"no data", riff(chunks({fmt})), {}},
        {"truncated in the data", cut(plain, plain.size() - 3), {}},
        {"truncated in a chunk header", cut(riff(chunks({fmt, data})), 12 + fmt.size() + 5), {}},
        {"RIFF size beyond the file, chunks whole", riff(chunks({fmt, data}), 0xFFFFFFF0), samples},
        {"RIFF size beyond the file, data missing", riff(chunks({fmt, chunk("LIST", {1, 2})}), 0x7FFFFFFF), {}},
        {"RIFF size ending before the data", riff(chunks({fmt, data}), 4 + static_cast<std::int64_t>(fmt.size())), {}},
        {"chunk size beyond the file before data",
         riff(chunks({fmt, chunk("LIST", {1, 2, 3, 4}, 0xFFFFFFF0), data})),
         {}},
        {"fmt size beyond the file", riff(chunks({data, chunk("fmt ", format_body(1, 22050, 16), 4000)})), {}},
        {"data size beyond the file", riff(chunks({fmt, chunk("data", samples, 0x7FFFFFFF)})), {}},
        {"data size beyond a page-sized file", page_file, {}},
        {"zero-length data", riff(chunks({fmt, chunk("data", {})})), {}},
        {"not RIFF", riff(chunks({fmt, data}), -1, "WAVE", "RIFX"), {}},
        {"not WAVE", riff(chunks({fmt, data}), -1, "AVI "), {}},
        {"shorter than a RIFF header", cut(plain, 11), {}},
        {"empty file", {}, {}},
    };
    ASSERT_EQ(page_file.size(), 4096u);
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that created_a_buffer sees only this load.
        emulated::clear_call_log();
        std::string path = folder.write("case" + std::to_string(index++) + ".wav", c.file);
        SoundHandle sound = sound_load(path.c_str());
        auto buffers = emulated::sound_buffers();
        // A file that must be refused has to be refused before any buffer is made. The list of
        // buffers alone would not show one that was created and released again; the log does.
        if (c.samples.empty()) {
            EXPECT_EQ(sound.buffer, 0u);
            EXPECT_TRUE(buffers.empty());
            EXPECT_FALSE(created_a_buffer());
            continue;
        }
        ASSERT_NE(sound.buffer, 0u);
        // Holds only because each earlier case released its buffer at the end of its round.
        ASSERT_EQ(buffers.size(), 1u);
        const os::SoundBufferDescription& d = buffers[0].description;
        EXPECT_EQ(d.flags, 0x100E2u);
        EXPECT_EQ(d.bytes, c.samples.size());
        EXPECT_EQ(d.format.format_tag, 1);
        EXPECT_EQ(d.format.channels, 1);
        EXPECT_EQ(d.format.samples_per_second, 22050u);
        // 22050 samples of one 16-bit channel, 2 bytes each, make 44100 bytes a second.
        EXPECT_EQ(d.format.average_bytes_per_second, 44100u);
        EXPECT_EQ(d.format.block_align, 2);
        EXPECT_EQ(d.format.bits_per_sample, c.bits);
        EXPECT_EQ(emulated::sound_buffer_data(sound.buffer), c.samples);
        sound_release(sound);
    }
}

TEST_F(SoundLoad, MissingFileAndMissingDeviceGiveEmptyHandles) {
    // x.wav is written only to learn the folder's path; none.wav beside it does not exist.
    EXPECT_EQ(
        sound_load((std::filesystem::path(folder.write("x.wav", Bytes{})).parent_path() / "none.wav").c_str()).buffer,
        0u);
    EXPECT_EQ(sound_load(nullptr).buffer, 0u);

    // A well-formed file, so that the load below can fail only for want of a device.
    std::string path = folder.write(
        "plain.wav", riff(chunks({chunk("fmt ", format_body(1, 22050, 16)), chunk("data", sample_body(10))})));
    // SetUp has already started a device, so it is stopped first and the start repeated with none
    // available.
    sound_stop_device();
    emulated::set_sound_device_available(false);
    sound_start();
    EXPECT_FALSE(emulated::sound_device_exists());
    EXPECT_EQ(sound_load(path.c_str()).buffer, 0u);
    // From here the log holds only what the stop does, and without a device that must be nothing.
    emulated::clear_call_log();
    sound_stop_device();
    EXPECT_TRUE(emulated::call_log().empty());
}

TEST_F(SoundLoad, CopiesIntoBothLockedRegionsAndReleasesOnAFailedLock) {
    std::string path = folder.write(
        "plain.wav", riff(chunks({chunk("fmt ", format_body(2, 11025, 8)), chunk("data", sample_body(101))})));
    // Makes the lock hand out the buffer in two pieces. The odd length of 101 bytes leaves pieces
    // of unequal size, so a copy that repeats or drops part of the samples shows in the
    // comparison.
    emulated::set_lock_split(40);
    SoundHandle split = sound_load(path.c_str());
    ASSERT_NE(split.buffer, 0u);
    EXPECT_EQ(emulated::sound_buffer_data(split.buffer), sample_body(101));
    sound_release(split);

    emulated::set_lock_fails(true);
    emulated::clear_call_log();
    EXPECT_EQ(sound_load(path.c_str()).buffer, 0u);
    EXPECT_TRUE(emulated::sound_buffers().empty());
    // The exact sequence matters: the buffer is created before the lock is tried, and after the
    // failure it is released without an unlock, since nothing was locked.
    EXPECT_EQ(emulated::call_log(),
              (std::vector<std::string>{"create_sound_buffer 101", "lock_sound_buffer 2", "release_sound_buffer 2"}));
}

TEST_F(SoundLoad, RealRecordingsLoadWithTheirFormatAndSamples) {
    const std::filesystem::path folder_of_sounds = "/usr/share/sounds/alsa";
    if (!std::filesystem::exists(folder_of_sounds / "Front_Center.wav"))
        GTEST_SKIP() << "alsa-utils' sample sounds are not installed (scripts/setup.sh installs them)";
    struct Case {
        const char* file;
        // Length of the samples alone, without the headers before them.
        std::uint32_t bytes;
    } cases[] = {{"Front_Center.wav", 137090}, {"Noise.wav", 135158}, {"Rear_Right.wav", 146436}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::filesystem::path path = folder_of_sounds / c.file;
        SoundHandle sound = sound_load(path.c_str());
        ASSERT_NE(sound.buffer, 0u);
        // The buffer just loaded is the last in the list.
        const emulated::BufferInfo info = emulated::sound_buffers().back();
        EXPECT_EQ(info.description.bytes, c.bytes);
        const os::WaveFormat& f = info.description.format;
        EXPECT_EQ(f.format_tag, 1);
        EXPECT_EQ(f.channels, 1);
        EXPECT_EQ(f.samples_per_second, 48000u);
        EXPECT_EQ(f.average_bytes_per_second, 96000u);
        EXPECT_EQ(f.block_align, 2);
        EXPECT_EQ(f.bits_per_sample, 16);
        std::ifstream in(path, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The samples start at byte 44 in these files: 12 bytes of RIFF header, 8 + 16 of fmt
        // chunk and 8 of data header, and they run to the end. A recording with further chunks
        // would need another offset.
        EXPECT_EQ(emulated::sound_buffer_data(sound.buffer), Bytes(file.begin() + 44, file.end()));
        sound_release(sound);
    }
}

}  // namespace
