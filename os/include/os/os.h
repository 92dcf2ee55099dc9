// Stand-ins for the operating-system services the gauge module uses.
//
// The module links against this library the way it would link against the system's own.
// Kernel objects that need no host (global atoms, named shared memory, files, the process
// id) are implemented here directly. Everything that belongs to the hosting environment
// (windows, window timers, window messages, the active window, sleeping, the sound device)
// goes through a back end that whoever hosts the module installs at run time. With no
// back end installed there are no windows and no sound device: every such call fails the
// way the real system would when the thing does not exist.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace os {

using Window = std::uintptr_t;  // 0: no window
using TimerProcedure = void (*)(Window window, std::uint32_t message, std::uintptr_t timer_id,
                                std::uint32_t time_ms);

constexpr std::uint32_t kTimerMessage = 0x0113;

// ---- sound device ------------------------------------------------------------------------

struct WaveFormat {  // the "fmt " chunk's leading fields
    std::uint16_t format_tag;
    std::uint16_t channels;
    std::uint32_t samples_per_second;
    std::uint32_t average_bytes_per_second;
    std::uint16_t block_align;
    std::uint16_t bits_per_sample;  // 0 when the chunk is only 14 bytes long
};

struct SoundBufferDescription {
    std::uint32_t flags;
    std::uint32_t bytes;
    WaveFormat format;
};

constexpr std::uint32_t kBufferStatic = 0x00000002;
constexpr std::uint32_t kBufferFrequencyControl = 0x00000020;
constexpr std::uint32_t kBufferPanControl = 0x00000040;
constexpr std::uint32_t kBufferVolumeControl = 0x00000080;
constexpr std::uint32_t kBufferAccuratePosition = 0x00010000;

constexpr std::uint32_t kStatusPlaying = 0x1;
constexpr std::uint32_t kStatusLooping = 0x4;

constexpr int kCooperativeNormal = 1;
constexpr int kVolumeMin = -10000;
constexpr int kVolumeMax = 0;

using SoundDevice = std::uintptr_t;  // 0: none
using SoundBuffer = std::uintptr_t;  // 0: none

// What a host installs. Every member may be null; a null member behaves as "not there".
struct Backend {
    Window (*find_window)(const char* class_name);
    Window (*active_window)();
    bool (*set_timer)(Window window, std::uintptr_t timer_id, std::uint32_t period_ms,
                      TimerProcedure procedure);
    bool (*kill_timer)(Window window, std::uintptr_t timer_id);
    std::uint32_t (*register_window_message)(const char* name);
    // Blocking send with a time-out; false when the send failed or timed out.
    bool (*send_message_timeout)(Window window, std::uint32_t message, std::uintptr_t first,
                                 std::intptr_t second, std::uint32_t timeout_ms,
                                 std::uintptr_t* reply);
    std::uint32_t (*last_error)();
    void (*sleep_ms)(std::uint32_t milliseconds);

    SoundDevice (*create_sound_device)();
    bool (*set_cooperative_level)(SoundDevice device, Window window, int level);
    void (*release_sound_device)(SoundDevice device);
    SoundBuffer (*create_sound_buffer)(SoundDevice device, const SoundBufferDescription* description);
    // Lock the whole buffer; the regions may be split in two (second null when not).
    bool (*lock_sound_buffer)(SoundBuffer buffer, void** first, std::uint32_t* first_bytes,
                              void** second, std::uint32_t* second_bytes);
    void (*unlock_sound_buffer)(SoundBuffer buffer);
    bool (*play_sound_buffer)(SoundBuffer buffer, bool looping);
    bool (*stop_sound_buffer)(SoundBuffer buffer);
    bool (*set_sound_buffer_position)(SoundBuffer buffer, std::uint32_t byte_offset);
    bool (*set_sound_buffer_volume)(SoundBuffer buffer, int hundredths_db);
    std::uint32_t (*sound_buffer_status)(SoundBuffer buffer);
    void (*release_sound_buffer)(SoundBuffer buffer);
};

// Installs the back end (null uninstalls). The record must outlive its installation.
void install_backend(const Backend* backend);
const Backend* installed_backend();

// ---- windows, timers, messages (through the back end) ---------------------------------------

Window find_window(const char* class_name);
Window active_window();
bool set_timer(Window window, std::uintptr_t timer_id, std::uint32_t period_ms, TimerProcedure procedure);
bool kill_timer(Window window, std::uintptr_t timer_id);
std::uint32_t register_window_message(const char* name);  // 0 on failure
bool send_message_timeout(Window window, std::uint32_t message, std::uintptr_t first, std::intptr_t second,
                          std::uint32_t timeout_ms, std::uintptr_t* reply);
std::uint32_t last_error();  // 0: the system reports no error
void sleep_ms(std::uint32_t milliseconds);

// ---- sound device (through the back end) -------------------------------------------------------

SoundDevice create_sound_device();
bool set_cooperative_level(SoundDevice device, Window window, int level);
void release_sound_device(SoundDevice device);
SoundBuffer create_sound_buffer(SoundDevice device, const SoundBufferDescription& description);
bool lock_sound_buffer(SoundBuffer buffer, void** first, std::uint32_t* first_bytes, void** second,
                       std::uint32_t* second_bytes);
void unlock_sound_buffer(SoundBuffer buffer);
bool play_sound_buffer(SoundBuffer buffer, bool looping);
bool stop_sound_buffer(SoundBuffer buffer);
bool set_sound_buffer_position(SoundBuffer buffer, std::uint32_t byte_offset);
bool set_sound_buffer_volume(SoundBuffer buffer, int hundredths_db);
std::uint32_t sound_buffer_status(SoundBuffer buffer);
void release_sound_buffer(SoundBuffer buffer);

// ---- kernel objects (always present) -------------------------------------------------------------

using Atom = std::uint16_t;  // 0: none
Atom global_add_atom(const char* name);
bool global_delete_atom(Atom atom);
// Copies the atom's name into `name` (NUL-terminated); false when the atom does not exist.
bool global_atom_name(Atom atom, char* name, std::size_t capacity);

using SharedMemory = std::uintptr_t;  // 0: none
// Creates named read-write memory backed by no file. When memory of that name already
// exists, returns a handle to it and sets `already_existed`.
SharedMemory create_shared_memory(const char* name, std::size_t bytes, bool* already_existed);
SharedMemory open_shared_memory(const char* name);
void* map_shared_memory(SharedMemory memory);  // the whole object, or null
std::size_t shared_memory_size(SharedMemory memory);
void unmap_shared_memory(void* view);
void close_shared_memory(SharedMemory memory);  // the object lives while a handle or a view does

struct MappedFile {
    const std::uint8_t* data;
    std::size_t bytes;
};
// Maps an existing file read-only (shared read). An empty file cannot be mapped, as on the system.
bool map_file_read_only(const char* path, MappedFile* mapped);
void unmap_file(MappedFile* mapped);

// Files. Paths may use the host's backslash separators (".\\Sound\\x.wav"); they are
// relative to the working folder.
constexpr std::size_t kMaxPath = 4096;

std::FILE* open_file(const char* path, const char* mode);  // null when it cannot be opened

// A file or folder that grants write permission to no one is write-protected for every
// process, the super-user included, as a read-only file is on the system; otherwise the
// process's own rights decide.
struct FileStatus {
    bool exists;
    bool regular;  // a plain file: no folder, device or pipe
    bool writable;
};
FileStatus file_status(const char* path);  // a symbolic link answers for its target

// The path that opening `path` for writing reaches: symbolic links followed to the end of
// their chain, a dangling link's missing target included; `path` itself when it is no link.
// False for a loop of links or a result longer than `capacity`.
bool resolve_links(const char* path, char* resolved, std::size_t capacity);

// Creates `path` for writing only when nothing of that name exists. Null when the name is
// taken (`name_taken` set) or the folder takes no new file (write-protected, full, ...).
std::FILE* create_new_file(const char* path, bool* name_taken);
// Gives `file` the permissions of the file at `model` and, where the process may, its owner;
// false when either stays as it was.
bool copy_file_attributes(const char* model, std::FILE* file);
// Writes what the file has buffered through to the disk.
bool flush_to_disk(std::FILE* file);
// Moves `from` over `to` in one step: `to` is either the old file or the whole new one.
bool replace_file(const char* from, const char* to);
bool remove_file(const char* path);

std::uint32_t current_process_id();

}  // namespace os
