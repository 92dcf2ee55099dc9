// The sound player: one device, one buffer per loaded WAV file, and operations that do
// nothing on an empty handle.
#pragma once

#include <cstdint>

#include "os/os.h"
#include "resources/sounds.h"

struct SoundHandle {
    os::SoundBuffer buffer;  // 0: empty
};

// The module's sound buffers in load order, indexed by SoundId; loaded and released by
// the module's start and stop.
extern SoundHandle SOUNDS[SOUND_COUNT];

// Creates the default device at the normal cooperation level for the active window.
void sound_start();
// Releases the device when there is one.
void sound_stop_device();
// A handle holding the whole sample data of the file, or an empty handle on any failure.
SoundHandle sound_load(const char* path);
// Starts playback from the current position; a sound that is playing is not restarted.
void sound_play(SoundHandle sound, int looping);
void sound_stop(SoundHandle sound);
void sound_set_position(SoundHandle sound, std::uint32_t byte_offset);
// Hundredths of a decibel, limited to -10000 (silent) .. 0 (full) before it is applied.
void sound_set_volume(SoundHandle sound, std::int32_t hundredths_db);
int sound_is_playing(SoundHandle sound);
// Releases the buffer and clears the handle; an empty handle is left alone.
void sound_release(SoundHandle& sound);

// Shorthands on the module's sound buffers.
inline void play_once(SoundId id) { sound_play(SOUNDS[id], 0); }
inline void play_looping(SoundId id) { sound_play(SOUNDS[id], 1); }
inline void stop_sound(SoundId id) { sound_stop(SOUNDS[id]); }
inline void rewind_sound(SoundId id) { sound_set_position(SOUNDS[id], 0); }
inline void set_volume(SoundId id, std::int32_t hundredths_db) { sound_set_volume(SOUNDS[id], hundredths_db); }
inline bool is_playing(SoundId id) { return sound_is_playing(SOUNDS[id]) != 0; }
