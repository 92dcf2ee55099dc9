/*
 * Loads WAV files into device sound buffers and controls their playback through small handles.
 * sound_start has to run first, because sound_load gives back an empty handle while the shared
 * sound_device is 0. Loading maps the file, find_chunks locates the format and samples inside the
 * mapping, create_buffer copies the samples into a device buffer, and the mapping is then closed.
 * The playback functions use only the buffer in the handle and skip an empty one, so a failed load
 * leads to silence and needs no check by the caller.
 */
#include "platform/sound.h"

#include <algorithm>
#include <cstring>

#include "platform/little_endian.h"

// Static storage starts zeroed, so each handle is empty until a load fills it, and playing one
// before then does nothing.
SoundHandle SOUNDS[SOUND_COUNT];

namespace {

// 0 means there is no device: before sound_start, after a failed creation and after
// sound_stop_device.
os::SoundDevice sound_device = 0;

constexpr std::uint32_t kBufferFlags = os::kBufferStatic | os::kBufferFrequencyControl | os::kBufferPanControl |
                                       os::kBufferVolumeControl | os::kBufferAccuratePosition;
// Pins the combined value, so a changed flag constant stops the build instead of altering how
// buffers are created.
static_assert(kBufferFlags == 0x100E2);

constexpr std::size_t kRiffHeaderBytes = 12;
constexpr std::size_t kChunkHeaderBytes = 8;
// Two bytes each for tag and channels, four each for the two rates and two for block alignment: 2
// + 2 + 4 + 4 + 2 = 14.
constexpr std::uint32_t kShortestFormat = 14;  // the format fields before bits per sample

bool tag_is(const std::uint8_t* at, const char* tag) { return std::memcmp(at, tag, 4) == 0; }

struct WaveChunks {
    os::WaveFormat format;
    const std::uint8_t* samples;
    std::uint32_t sample_bytes;
};

// The caller must have checked that at least 14 bytes are present. Bits per sample is read only
// from 16 bytes on; a 14-byte chunk leaves it 0.
os::WaveFormat read_format(const std::uint8_t* at, std::uint32_t bytes) {
    os::WaveFormat format{};
    format.format_tag = read_le16(at);
    format.channels = read_le16(at + 2);
    format.samples_per_second = read_le32(at + 4);
    format.average_bytes_per_second = read_le32(at + 8);
    format.block_align = read_le16(at + 12);
    format.bits_per_sample = bytes >= kShortestFormat + 2 ? read_le16(at + 14) : 0;
    return format;
}

// Finds the first "fmt " and "data" chunks. Chunk headers are taken while they start inside
// both the RIFF size and the file; a chunk that claims more bytes than the file holds makes
// the file malformed, so nothing outside the mapping is ever read.
bool find_chunks(const os::MappedFile& file, WaveChunks& chunks) {
    const std::uint8_t* bytes = file.data;
    const std::size_t size = file.bytes;
    if (bytes == nullptr || size < kRiffHeaderBytes || !tag_is(bytes, "RIFF") || !tag_is(bytes + 8, "WAVE"))
        return false;
    // The RIFF size leaves out its own 8-byte header, so a size field of 1036 ends the walk at
    // 1044, or at the end of a shorter file.
    const std::size_t walk_end = std::min<std::size_t>(size, std::size_t{8} + read_le32(bytes + 4));
    bool have_format = false;
    bool have_samples = false;
    std::size_t at = kRiffHeaderBytes;
    while (at < walk_end && !(have_format && have_samples)) {
        if (size - at < kChunkHeaderBytes) return false;
        const std::uint32_t chunk_bytes = read_le32(bytes + at + 4);
        const std::size_t body = at + kChunkHeaderBytes;
        // Compares by subtraction, because body + chunk_bytes could wrap where size_t is 32 bits.
        // The check for 8 remaining header bytes keeps size - body from going below zero.
        if (chunk_bytes > size - body) return false;
        if (!have_format && tag_is(bytes + at, "fmt ")) {
            if (chunk_bytes < kShortestFormat) return false;
            chunks.format = read_format(bytes + body, chunk_bytes);
            have_format = true;
        } else if (!have_samples && tag_is(bytes + at, "data")) {
            chunks.samples = bytes + body;
            chunks.sample_bytes = chunk_bytes;
            have_samples = true;
        }
        // Chunks are padded to an even length that their size field does not count: a body at 44
        // with 5 bytes puts the next header at 50. A missing pad byte at the end of the file only
        // makes the loop stop.
        at = body + chunk_bytes + (chunk_bytes & 1u);
    }
    return have_format && have_samples;
}

// A buffer holding the samples, or 0. The device refuses a buffer of no bytes, so an empty
// "data" chunk yields no buffer.
os::SoundBuffer create_buffer(const WaveChunks& chunks) {
    if (chunks.sample_bytes == 0) return 0;
    os::SoundBufferDescription description{kBufferFlags, chunks.sample_bytes, chunks.format};
    os::SoundBuffer buffer = os::create_sound_buffer(sound_device, description);
    if (buffer == 0) return 0;
    void* first = nullptr;
    void* second = nullptr;
    std::uint32_t first_bytes = 0;
    std::uint32_t second_bytes = 0;
    // A lock may hand out two regions, since the buffer is circular. With 1000 sample bytes and a
    // first region of 600, head is 600 and rest is 400.
    if (!os::lock_sound_buffer(buffer, &first, &first_bytes, &second, &second_bytes)) {
        os::release_sound_buffer(buffer);
        return 0;
    }
    std::uint32_t head = first != nullptr ? std::min(first_bytes, chunks.sample_bytes) : 0;
    if (head > 0) std::memcpy(first, chunks.samples, head);
    std::uint32_t rest = second != nullptr ? std::min(second_bytes, chunks.sample_bytes - head) : 0;
    if (rest > 0) std::memcpy(second, chunks.samples + head, rest);
    os::unlock_sound_buffer(buffer);
    return buffer;
}

}  // namespace

void sound_start() {
    sound_device = os::create_sound_device();
    // The window is the one active at this moment, so the program's window should exist before
    // sound_start is called.
    if (sound_device != 0) os::set_cooperative_level(sound_device, os::active_window(), os::kCooperativeNormal);
}

void sound_stop_device() {
    if (sound_device == 0) return;
    os::release_sound_device(sound_device);
    // Clearing the device makes a second call do nothing and makes later loads return empty
    // handles.
    sound_device = 0;
}

SoundHandle sound_load(const char* path) {
    SoundHandle sound{0};
    if (sound_device == 0 || path == nullptr) return sound;
    os::MappedFile file{};
    if (!os::map_file_read_only(path, &file)) return sound;
    WaveChunks chunks{};
    if (find_chunks(file, chunks)) sound.buffer = create_buffer(chunks);
    // chunks.samples points into the mapping, so the file may be unmapped only after create_buffer
    // has copied the samples.
    os::unmap_file(&file);
    return sound;
}

void sound_play(SoundHandle sound, int looping) {
    // While the sound plays the call is dropped whole, looping flag included: a sound started once
    // does not become a loop by a second call.
    if (sound.buffer == 0 || sound_is_playing(sound)) return;
    os::play_sound_buffer(sound.buffer, looping != 0);
}

void sound_stop(SoundHandle sound) {
    if (sound.buffer != 0) os::stop_sound_buffer(sound.buffer);
}

// The offset counts bytes of sample data, not time: in 16-bit stereo at 44100 Hz, one second is
// 44100 * 4 = 176400 bytes.
void sound_set_position(SoundHandle sound, std::uint32_t byte_offset) {
    if (sound.buffer != 0) os::set_sound_buffer_position(sound.buffer, byte_offset);
}

void sound_set_volume(SoundHandle sound, std::int32_t hundredths_db) {
    if (sound.buffer == 0) return;
    os::set_sound_buffer_volume(sound.buffer, std::clamp<std::int32_t>(hundredths_db, os::kVolumeMin, os::kVolumeMax));
}

int sound_is_playing(SoundHandle sound) {
    if (sound.buffer == 0) return 0;
    return (os::sound_buffer_status(sound.buffer) & os::kStatusPlaying) != 0 ? 1 : 0;
}

// Takes the handle by reference so that the caller's own copy is emptied and a second release does
// nothing. Other copies of the handle keep the old buffer value and must not be used afterwards.
void sound_release(SoundHandle& sound) {
    if (sound.buffer == 0) return;
    os::release_sound_buffer(sound.buffer);
    sound.buffer = 0;
}
