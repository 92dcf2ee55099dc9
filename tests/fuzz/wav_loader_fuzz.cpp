// The sound player's WAV loader on arbitrary file contents, with the emulated sound device so
// that buffers are created and filled. A load yields an empty handle or a buffer holding
// bytes of the file (never anything beyond it), and every operation on the result is safe.
//
// The file is read through this program's own map_file_read_only, which hands out an exact
// heap copy of the file in place of a page-rounded mapping, so AddressSanitizer sees any
// read past the file's end.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "emulated/emulated.h"
#include "os/os.h"
#include "platform/sound.h"

namespace os {

bool map_file_read_only(const char* path, MappedFile* mapped) {
    if (mapped == nullptr) return false;
    *mapped = MappedFile{nullptr, 0};
    std::FILE* file = path != nullptr ? std::fopen(path, "rb") : nullptr;
    if (file == nullptr) return false;
    std::vector<std::uint8_t> bytes;
    std::uint8_t block[4096];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;) bytes.insert(bytes.end(), block, block + n);
    std::fclose(file);
    if (bytes.empty()) return true;
    auto* copy = static_cast<std::uint8_t*>(std::malloc(bytes.size()));
    std::memcpy(copy, bytes.data(), bytes.size());
    mapped->data = copy;
    mapped->bytes = bytes.size();
    return true;
}

void unmap_file(MappedFile* mapped) {
    if (mapped == nullptr || mapped->data == nullptr) return;
    std::free(const_cast<std::uint8_t*>(mapped->data));
    *mapped = MappedFile{nullptr, 0};
}

}  // namespace os

namespace {

char g_folder[] = "/tmp/wav-loader-fuzz-XXXXXX";
std::string g_path;

void remove_folder() {
    std::remove(g_path.c_str());
    rmdir(g_folder);
}

bool set_up() {
    if (mkdtemp(g_folder) == nullptr) return false;
    g_path = std::string(g_folder) + "/input.wav";
    std::atexit(remove_folder);
    emulated::reset();
    emulated::set_call_log_enabled(false);
    emulated::set_active_window(emulated::create_window("FS2KMAIN"));
    sound_start();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = set_up();
    if (!ready) return 0;
    std::FILE* file = std::fopen(g_path.c_str(), "wb");
    if (file == nullptr) return 0;
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);

    // Some loads copy into a buffer that the device hands out in two regions.
    emulated::set_lock_split(size % 3 == 0 ? static_cast<std::uint32_t>(size % 61) : 0);
    SoundHandle sound = sound_load(g_path.c_str());
    if (sound.buffer != 0) {
        std::vector<std::uint8_t> held = emulated::sound_buffer_data(sound.buffer);
        if (held.empty() || held.size() > size) std::abort();
        if (std::search(data, data + size, held.begin(), held.end()) == data + size) std::abort();
        sound_set_volume(sound, static_cast<std::int32_t>(size) * 97 - 20000);
        sound_play(sound, static_cast<int>(size & 1));
        emulated::advance_ms(static_cast<std::uint32_t>(size % 500));
        sound_is_playing(sound);
        sound_set_position(sound, static_cast<std::uint32_t>(size));
        sound_stop(sound);
    }
    sound_release(sound);
    sound_release(sound);
    std::vector<std::int16_t> ignored;
    emulated::mix(0, ignored);
    return 0;
}
