/*
 * Plays sound buffers on the simulated clock without doing any work as time passes: a playing
 * buffer stores an origin, and its position, its end and its samples are computed from that when
 * someone asks. A change to a playing buffer first closes the run so far, which saves a stretch
 * that played unchanged. mix() renders the saved runs and those in progress, then forgets the
 * saved ones. Released buffers with runs left wait in a list of their own until that mix. Handles
 * are looked up through by_handle, which must stay in step with the owning list.
 */
#include <algorithm>
#include <cmath>
#include <memory>

#include "emulated/emulated.h"
#include "internal.h"

namespace emulated {
namespace {

using Wide = __int128;  // clock times rates times byte counts need more than 64 bits

constexpr std::uint32_t kMinimumBufferBytes = 4;
constexpr std::uint32_t kMaximumBufferBytes = 0x0FFFFFFF;
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// A stretch of time during which a buffer played unchanged: from a start position at an
// origin time, with one looping flag and one volume.
struct Run {
    std::uint64_t from_ms;
    // May lie past the end of a one-shot, since refresh can notice the end late; render stops at
    // the last frame.
    std::uint64_t to_ms;
    std::uint64_t origin_ms;
    // Can be negative: when a looping buffer is switched to one-shot, the finished passes are
    // subtracted from it.
    std::int64_t origin_position;  // bytes at origin_ms, before wrapping
    bool looping;
    int volume;
};

// Lives on the heap behind a unique_ptr, so the pointers in by_handle and those a lock gives into
// `data` survive growth of the buffer list. `data` keeps its size from creation on.
struct Buffer {
    os::SoundBuffer handle = 0;
    os::SoundDevice device = 0;
    os::SoundBufferDescription description{};
    std::vector<std::uint8_t> data;
    bool playing = false;
    bool looping = false;
    std::uint64_t origin_ms = 0;         // while playing: the position is origin_position
    std::int64_t origin_position = 0;    // plus the bytes played since origin_ms
    // Later than origin_ms once a run was closed without a new origin, as a volume change does.
    // The position still counts from the origin, so splitting a run adds no rounding.
    std::uint64_t run_from_ms = 0;       // start of the run in progress
    std::uint32_t stopped_position = 0;  // while not playing
    int volume = 0;
    std::uint64_t plays_started = 0;
    std::uint64_t last_started_ms = 0;
    std::vector<Run> runs;  // finished runs not yet mixed
};

struct SoundState {
    bool available = true;
    std::uint32_t lock_split = 0;
    bool lock_fails = false;
    os::SoundDevice next_device = 1;
    os::SoundBuffer next_buffer = 1;
    std::vector<os::SoundDevice> devices;
    std::vector<std::unique_ptr<Buffer>> buffers;   // live, creation order
    std::vector<Buffer*> by_handle;                 // the live ones by handle, null once released
    std::vector<std::unique_ptr<Buffer>> released;  // still to be heard by the next mix
    int cooperative_level = 0;
    os::Window cooperative_window = 0;
    std::uint64_t last_mix_ms = 0;
    std::vector<double> mix_sum;  // the mix in progress, its room kept from mix to mix
};

SoundState& sound() {
    static SoundState instance;
    return instance;
}

std::uint64_t now() { return detail::clock(); }

// Every sound call of the module asks for its buffer: one array read.
Buffer* live(os::SoundBuffer handle) {
    const std::vector<Buffer*>& by_handle = sound().by_handle;
    // Handles count from 1, so entry 0 stays null; a handle not yet given out lies past the end.
    return handle < by_handle.size() ? by_handle[handle] : nullptr;
}

bool device_live(os::SoundDevice device) {
    return device != 0 && std::find(sound().devices.begin(), sound().devices.end(), device) != sound().devices.end();
}

// Bytes played since the origin, times 1000.
Wide played_thousandths(const Buffer& b, std::uint64_t t) {
    // `t` must not be before the origin: the subtraction is unsigned and would wrap.
    return Wide(t - b.origin_ms) * b.description.format.average_bytes_per_second;
}

std::int64_t unwrapped_position(const Buffer& b, std::uint64_t t) {
    // Cuts off the part of a byte: 101 ms at 22050 bytes per second gives 2227050 thousandths, so
    // 2227 bytes.
    return b.origin_position + static_cast<std::int64_t>(played_thousandths(b, t) / 1000);
}

bool one_shot_ended(const Buffer& b, std::uint64_t t) {
    // Compares in thousandths so that no rounding moves the end. With 1000 bytes at 22050 bytes
    // per second, 45 ms gives 992250, still playing, and 46 ms gives 1014300, ended. A looping
    // buffer does not end.
    return !b.looping && Wide(b.origin_position) * 1000 + played_thousandths(b, t) >= Wide(b.description.bytes) * 1000;
}

std::uint32_t block_aligned(const Buffer& b, std::uint64_t position) {
    return static_cast<std::uint32_t>(position - position % b.description.format.block_align);
}

// Call this before changing the origin, looping flag or volume of a playing buffer, or the time
// already played would be mixed with the new values. A run of no length is not stored, so of
// several changes in the same millisecond only the last is heard.
void close_run(Buffer& b) {
    if (now() > b.run_from_ms)
        b.runs.push_back(Run{b.run_from_ms, now(), b.origin_ms, b.origin_position, b.looping, b.volume});
    b.run_from_ms = now();
}

// Brings a one-shot that has played to its end to rest: stopped, position back at 0.
void refresh(Buffer& b) {
    // The end is only noticed when a call asks, so code that relies on `playing` has to refresh
    // first. The run is closed at the current clock, which may be later than the true end.
    if (b.playing && one_shot_ended(b, now())) {
        close_run(b);
        b.playing = false;
        b.stopped_position = 0;
    }
}

std::uint32_t position_now(Buffer& b) {
    refresh(b);
    if (!b.playing) return b.stopped_position;
    std::int64_t position = unwrapped_position(b, now());
    // A one-shot needs no wrapping: after refresh it is still short of its end.
    if (b.looping) position %= b.description.bytes;
    return block_aligned(b, static_cast<std::uint64_t>(position));
}

// Takes ownership and leaves the caller's list slot null, to be erased there. The by_handle entry
// is cleared so that the handle no longer finds the buffer. A buffer with runs moves to
// `released`; one without is freed on return.
void retire(std::unique_ptr<Buffer> buffer) {
    sound().by_handle[buffer->handle] = nullptr;
    refresh(*buffer);
    if (buffer->playing) close_run(*buffer);
    buffer->playing = false;
    if (!buffer->runs.empty()) sound().released.push_back(std::move(buffer));
}

std::string buffer_words(const char* call, os::SoundBuffer buffer) {
    return std::string(call) + " " + std::to_string(buffer);
}

// The checks against 0 protect later divisions by block_align, channels and the byte count. Float
// and extensible formats are accepted and keep time like the others, but render adds no sound for
// them.
bool acceptable(const os::SoundBufferDescription& d) {
    const os::WaveFormat& f = d.format;
    bool known = f.format_tag == kFormatPcm || f.format_tag == kFormatFloat || f.format_tag == kFormatExtensible;
    return known && f.channels > 0 && f.samples_per_second > 0 && f.average_bytes_per_second > 0 && f.block_align > 0 &&
           d.bytes >= kMinimumBufferBytes && d.bytes <= kMaximumBufferBytes;
}

// ---- the back-end members -----------------------------------------------------------------------------

os::SoundDevice backend_create_sound_device() {
    detail::log_call("create_sound_device");
    if (!sound().available) return 0;
    os::SoundDevice device = sound().next_device++;
    sound().devices.push_back(device);
    return device;
}

bool backend_set_cooperative_level(os::SoundDevice device, os::Window window, int level) {
    detail::log_call([&] { return std::string("set_cooperative_level " + std::to_string(level)); });
    if (!device_live(device) || !detail::window_exists(window) || level < 1 || level > 4) return false;
    sound().cooperative_level = level;
    sound().cooperative_window = window;
    return true;
}

void backend_release_sound_device(os::SoundDevice device) {
    detail::log_call("release_sound_device");
    if (!device_live(device)) return;
    std::erase(sound().devices, device);
    auto& buffers = sound().buffers;
    for (auto it = buffers.begin(); it != buffers.end();) {
        if ((*it)->device == device) {
            retire(std::move(*it));
            it = buffers.erase(it);
        } else {
            ++it;
        }
    }
}

os::SoundBuffer backend_create_sound_buffer(os::SoundDevice device, const os::SoundBufferDescription* description) {
    detail::log_call([&] {
        return std::string("create_sound_buffer " + std::to_string(description != nullptr ? description->bytes : 0));
    });
    if (!device_live(device) || description == nullptr || !acceptable(*description)) return 0;
    auto buffer = std::make_unique<Buffer>();
    buffer->handle = sound().next_buffer++;
    buffer->device = device;
    buffer->description = *description;
    // One byte per channel means 8-bit PCM, whose silence is the midpoint 0x80; sample_at turns
    // that into 0. Otherwise silence is 0.
    bool unsigned_samples =
        description->format.format_tag == kFormatPcm && description->format.block_align == description->format.channels;
    buffer->data.assign(description->bytes, unsigned_samples ? 0x80 : 0);  // silence
    if (sound().by_handle.size() <= buffer->handle) sound().by_handle.resize(buffer->handle + 1, nullptr);
    sound().by_handle[buffer->handle] = buffer.get();
    sound().buffers.push_back(std::move(buffer));
    return sound().buffers.back()->handle;
}

bool backend_lock_sound_buffer(os::SoundBuffer handle, void** first, std::uint32_t* first_bytes, void** second,
                               std::uint32_t* second_bytes) {
    detail::log_call([&] { return std::string(buffer_words("lock_sound_buffer", handle)); });
    Buffer* b = live(handle);
    if (b == nullptr || first == nullptr || first_bytes == nullptr || sound().lock_fails) return false;
    std::uint32_t bytes = b->description.bytes;
    // Splits only if the caller can take a second region and the split lies inside the data: 1000
    // bytes split at 600 give regions of 600 and 400. Otherwise the first region is the whole
    // buffer and the second is null with 0 bytes.
    bool split = sound().lock_split > 0 && sound().lock_split < bytes && second != nullptr && second_bytes != nullptr;
    std::uint32_t head = split ? sound().lock_split : bytes;
    *first = b->data.data();
    *first_bytes = head;
    if (second != nullptr) *second = split ? b->data.data() + head : nullptr;
    if (second_bytes != nullptr) *second_bytes = split ? bytes - head : 0;
    return true;
}

// Has nothing to copy back, because a lock hands out the buffer's own bytes. mix reads them when
// it runs, so data written after a stretch was played changes how that stretch sounds.
void backend_unlock_sound_buffer(os::SoundBuffer handle) {
    detail::log_call([&] { return std::string(buffer_words("unlock_sound_buffer", handle)); });
}

bool backend_play_sound_buffer(os::SoundBuffer handle, bool looping) {
    detail::log_call(
        [&] { return std::string(buffer_words("play_sound_buffer", handle) + (looping ? " looping" : " once")); });
    Buffer* b = live(handle);
    if (b == nullptr) return false;
    refresh(*b);
    if (b->playing) {
        // The run is closed before the flag changes. Going from looping to once, whole passes are
        // taken off the origin position: with 1000 bytes and an unwrapped position of 2500, passes
        // is 2 and the position becomes 500, leaving 500 bytes to play. Without this the buffer
        // would count as ended at once. Going from once to looping needs no shift, since the
        // position is still within the first pass.
        if (b->looping != looping) {
            close_run(*b);
            if (b->looping) {  // finish the pass in progress, then stop
                std::int64_t passes = unwrapped_position(*b, now()) / b->description.bytes;
                b->origin_position -= passes * static_cast<std::int64_t>(b->description.bytes);
            }
            b->looping = looping;
        }
        return true;
    }
    b->playing = true;
    b->looping = looping;
    b->origin_ms = now();
    b->origin_position = b->stopped_position;
    b->run_from_ms = now();
    ++b->plays_started;
    b->last_started_ms = now();
    return true;
}

bool backend_stop_sound_buffer(os::SoundBuffer handle) {
    detail::log_call([&] { return std::string(buffer_words("stop_sound_buffer", handle)); });
    Buffer* b = live(handle);
    if (b == nullptr) return false;
    if (b->playing) {
        // position_now may find that a one-shot has ended; it has then closed the run itself, so
        // `playing` is tested again.
        b->stopped_position = position_now(*b);
        if (b->playing) close_run(*b);
        b->playing = false;
    }
    return true;
}

bool backend_set_sound_buffer_position(os::SoundBuffer handle, std::uint32_t byte_offset) {
    detail::log_call([&] {
        return std::string(buffer_words("set_sound_buffer_position", handle) + " " + std::to_string(byte_offset));
    });
    Buffer* b = live(handle);
    if (b == nullptr || byte_offset >= b->description.bytes) return false;
    refresh(*b);
    std::uint32_t position = block_aligned(*b, byte_offset);
    if (b->playing) {
        close_run(*b);
        b->origin_ms = now();
        b->origin_position = position;
    } else {
        b->stopped_position = position;
    }
    return true;
}

bool backend_set_sound_buffer_volume(os::SoundBuffer handle, int hundredths_db) {
    detail::log_call([&] {
        return std::string(buffer_words("set_sound_buffer_volume", handle) + " " + std::to_string(hundredths_db));
    });
    Buffer* b = live(handle);
    if (b == nullptr || (b->description.flags & os::kBufferVolumeControl) == 0 || hundredths_db < os::kVolumeMin ||
        hundredths_db > os::kVolumeMax)
        return false;
    refresh(*b);
    // Splits the run only when the volume really changes, so that the sound before keeps its old
    // gain.
    if (b->playing && b->volume != hundredths_db) close_run(*b);
    b->volume = hundredths_db;
    return true;
}

std::uint32_t backend_sound_buffer_status(os::SoundBuffer handle) {
    detail::log_call([&] { return std::string(buffer_words("sound_buffer_status", handle)); });
    Buffer* b = live(handle);
    if (b == nullptr) return 0;
    refresh(*b);
    if (!b->playing) return 0;
    return os::kStatusPlaying | (b->looping ? os::kStatusLooping : 0);
}

void backend_release_sound_buffer(os::SoundBuffer handle) {
    detail::log_call([&] { return std::string(buffer_words("release_sound_buffer", handle)); });
    auto& buffers = sound().buffers;
    for (auto it = buffers.begin(); it != buffers.end(); ++it)
        if ((*it)->handle == handle) {
            retire(std::move(*it));
            buffers.erase(it);
            return;
        }
}

// ---- mixing ------------------------------------------------------------------------------------------------

// One channel's sample of a frame, scaled to 16 bits; 0 for what cannot be decoded.
double sample_at(const Buffer& b, std::uint64_t frame, int channel, int bytes_per_sample) {
    const os::WaveFormat& f = b.description.format;
    std::uint64_t offset = frame * f.block_align + static_cast<std::uint64_t>(channel) * bytes_per_sample;
    if (offset + static_cast<std::uint64_t>(bytes_per_sample) > b.data.size()) return 0.0;
    // Unsigned bytes: 0 gives -32768, 128 gives 0 and 255 gives 32512.
    if (bytes_per_sample == 1) return (static_cast<int>(b.data[offset]) - 128) * 256.0;
    return static_cast<std::int16_t>(b.data[offset] | (b.data[offset + 1] << 8));
}

// The sum clamped into 16 bits and rounded half away from zero, as lround does: within the
// clamped range the truncating cast and the subtraction are exact. Nothing sounds for NaN.
std::int16_t to_sample(double sum) {
    if (sum != sum) return 0;
    double value = std::clamp(sum, -32768.0, 32767.0);
    auto whole = static_cast<std::int32_t>(value);
    double rest = value - whole;
    if (rest >= 0.5) ++whole;
    if (rest <= -0.5) --whole;
    return static_cast<std::int16_t>(whole);
}

struct MixWindow {
    std::uint32_t rate;
    std::uint64_t first_frame;
    std::uint64_t end_frame;
    std::vector<double>* sum;  // interleaved left, right
};

// Gives the first frame at or after `ms`: at 22050 Hz, 1 ms is frame 22.05, so 23. As starts and
// ends round up alike, a run from 0 to 1 ms covers frames 0 to 22 and the next one starts at 23.
std::uint64_t frame_at(std::uint64_t ms, std::uint32_t rate) {
    return static_cast<std::uint64_t>((Wide(ms) * rate + 999) / 1000);
}

// Adds one run to the sum, for the frames that lie both in the run and in the window. Nothing is
// clipped here, so loud buffers can still cancel each other before to_sample.
void render(const Buffer& b, const Run& run, const MixWindow& window) {
    const os::WaveFormat& f = b.description.format;
    if (run.volume <= os::kVolumeMin || f.format_tag != kFormatPcm) return;
    // A format that gives no bit count has it worked out: block_align 4 with 2 channels is 16
    // bits.
    int bits = f.bits_per_sample != 0 ? f.bits_per_sample : f.block_align * 8 / f.channels;
    if (bits != 8 && bits != 16) return;
    int bytes_per_sample = bits / 8;
    if (f.channels * bytes_per_sample > f.block_align) return;
    std::uint64_t frames = b.description.bytes / f.block_align;
    if (frames == 0) return;
    double gain = std::pow(10.0, run.volume / 2000.0);
    // Mono feeds both sides; of more than two channels the first two are heard.
    int right_channel = f.channels > 1 ? 1 : 0;

    const Wide denominator = Wide(f.block_align) * 1000 * window.rate;
    // A run in progress keeps its start across mixes, so cutting it at the window's first frame is
    // what stops it from being heard twice.
    std::uint64_t begin = std::max(window.first_frame, frame_at(run.from_ms, window.rate));
    std::uint64_t end = std::min(window.end_frame, frame_at(run.to_ms, window.rate));
    // Source position of output frame n, in source frames times `denominator`: `whole`
    // frames and `rest`. It moves on by the same step every output frame, so after the first
    // frame inside the source it is carried forward without a division.
    Wide scaled = (Wide(begin) * 1000 - Wide(run.origin_ms) * window.rate) * f.average_bytes_per_second +
                  Wide(run.origin_position) * 1000 * window.rate;
    // For 16-bit mono at 22050 Hz mixed at 44100, the denominator is 88200000 and the step
    // 44100000, so half a source frame per output frame.
    const Wide step = Wide(1000) * f.average_bytes_per_second;
    const Wide step_whole = step / denominator;
    const Wide step_rest = step % denominator;
    const std::uint64_t step_index = static_cast<std::uint64_t>(step_whole % Wide(frames));
    bool inside = false;
    Wide whole = 0;
    Wide rest = 0;
    std::uint64_t index = 0;  // whole, wrapped into the buffer
    for (std::uint64_t n = begin; n < end; ++n) {
        if (!inside) {
            if (scaled < 0) {
                scaled += step;
                continue;
            }
            inside = true;
            whole = scaled / denominator;
            rest = scaled % denominator;
            index = static_cast<std::uint64_t>(whole % Wide(frames));
        } else {
            // Both parts of each sum are below the limit, so one subtraction brings `rest` and
            // `index` back into range. `whole` stays unwrapped because the end of a one-shot is
            // tested on it.
            whole += step_whole;
            rest += step_rest;
            index += step_index;
            if (rest >= denominator) {
                rest -= denominator;
                ++whole;
                ++index;
            }
            if (index >= frames) index -= frames;
        }
        double fraction = static_cast<double>(rest) / static_cast<double>(denominator);
        if (!run.looping && whole >= Wide(frames)) break;
        // The neighbour to blend with: a loop joins its last frame to its first, a one-shot holds
        // its last frame.
        std::uint64_t next = index + 1 < frames ? index + 1 : (run.looping ? 0 : index);
        for (int side = 0; side < 2; ++side) {
            int channel = side == 0 ? 0 : right_channel;
            double a = sample_at(b, index, channel, bytes_per_sample);
            double c = fraction > 0.0 ? sample_at(b, next, channel, bytes_per_sample) : a;
            (*window.sum)[2 * (n - window.first_frame) + static_cast<std::uint64_t>(side)] +=
                (a + (c - a) * fraction) * gain;
        }
    }
}

}  // namespace

namespace detail {

void reset_sound() { sound() = SoundState{}; }

void install_sound(os::Backend& backend) {
    backend.create_sound_device = backend_create_sound_device;
    backend.set_cooperative_level = backend_set_cooperative_level;
    backend.release_sound_device = backend_release_sound_device;
    backend.create_sound_buffer = backend_create_sound_buffer;
    backend.lock_sound_buffer = backend_lock_sound_buffer;
    backend.unlock_sound_buffer = backend_unlock_sound_buffer;
    backend.play_sound_buffer = backend_play_sound_buffer;
    backend.stop_sound_buffer = backend_stop_sound_buffer;
    backend.set_sound_buffer_position = backend_set_sound_buffer_position;
    backend.set_sound_buffer_volume = backend_set_sound_buffer_volume;
    backend.sound_buffer_status = backend_sound_buffer_status;
    backend.release_sound_buffer = backend_release_sound_buffer;
}

}  // namespace detail

void set_sound_device_available(bool available) { sound().available = available; }
void set_lock_split(std::uint32_t first_bytes) { sound().lock_split = first_bytes; }
void set_lock_fails(bool fails) { sound().lock_fails = fails; }

std::vector<BufferInfo> sound_buffers() {
    std::vector<BufferInfo> list;
    for (auto& buffer : sound().buffers) {
        Buffer& b = *buffer;
        // Has to come first: it can bring the buffer to rest, and `playing` below must show that.
        std::uint32_t position = position_now(b);
        list.push_back(BufferInfo{b.handle, b.description, b.playing, b.playing && b.looping, position, b.volume,
                                  b.plays_started, b.last_started_ms});
    }
    return list;
}

std::vector<std::uint8_t> sound_buffer_data(os::SoundBuffer buffer) {
    const Buffer* b = live(buffer);
    return b != nullptr ? b->data : std::vector<std::uint8_t>{};
}

bool sound_device_exists() { return !sound().devices.empty(); }
int cooperative_level() { return sound().cooperative_level; }
os::Window cooperative_window() { return sound().cooperative_window; }

void mix(std::uint32_t sample_rate, std::vector<std::int16_t>& samples) {
    SoundState& s = sound();
    // With rate 0 nothing is rendered, but the runs are still dropped and the mix time moves on.
    if (sample_rate > 0) {
        MixWindow window{sample_rate, frame_at(s.last_mix_ms, sample_rate), frame_at(now(), sample_rate), nullptr};
        std::vector<double>& sum = s.mix_sum;
        sum.assign(2 * (window.end_frame - window.first_frame), 0.0);
        window.sum = &sum;
        for (auto& buffer : s.buffers) {
            // May add a final run, so it must come before the loop over the runs.
            refresh(*buffer);
            for (const Run& run : buffer->runs) render(*buffer, run, window);
            if (buffer->playing)
                render(*buffer,
                       Run{buffer->run_from_ms, now(), buffer->origin_ms, buffer->origin_position, buffer->looping,
                           buffer->volume},
                       window);
        }
        for (auto& buffer : s.released)
            for (const Run& run : buffer->runs) render(*buffer, run, window);
        std::size_t first = samples.size();
        samples.resize(first + sum.size());
        for (std::size_t i = 0; i < sum.size(); ++i) samples[first + i] = to_sample(sum[i]);
    }
    for (auto& buffer : s.buffers) buffer->runs.clear();
    s.released.clear();
    s.last_mix_ms = now();
}

}  // namespace emulated
