// The emulated back end of the OS stand-ins: windows, window timers, window messages and a
// sound device, all on one simulated clock and one thread. The host and the tests install
// it; nothing here reads the wall clock.
//
// Simulated time advances only through advance_ms() (which also fires the due window
// timers, in due order, on the calling thread) and sleep (os::sleep_ms advances the clock
// but dispatches nothing, as a sleeping thread does not).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "os/os.h"

namespace emulated {

// Clears every window, timer, buffer and device, sets the clock to 0, installs the back end.
void reset();
void uninstall();

std::uint64_t now_ms();
// Advances the clock by `milliseconds`, firing every timer that falls due on the way, each
// at its due time (the clock reads the due time while its procedure runs).
void advance_ms(std::uint32_t milliseconds);

// ---- windows ----------------------------------------------------------------------------------------

os::Window create_window(const char* class_name);
void destroy_window(os::Window window);  // also kills its timers
void set_active_window(os::Window window);

// Answers a sent message. Return false to let the send time out (no reply); otherwise set
// `reply`. `elapsed_ms` (default 0) is how long the answer took, added to the clock.
using MessageHandler = std::function<bool(std::uint32_t message, std::uintptr_t first, std::intptr_t second,
                                          std::uintptr_t* reply)>;
void set_message_handler(os::Window window, MessageHandler handler);
// The error os::last_error reports after a failed send (0: none).
void set_send_error(std::uint32_t error);

struct TimerInfo {
    os::Window window;
    std::uintptr_t id;
    std::uint32_t period_ms;
    os::TimerProcedure procedure;
    std::uint64_t next_due_ms;
};
std::vector<TimerInfo> timers();

// ---- sound device -----------------------------------------------------------------------------------

// When false, creating the device fails (a machine without sound).
void set_sound_device_available(bool available);

struct BufferInfo {
    os::SoundBuffer handle;
    os::SoundBufferDescription description;
    bool playing;
    bool looping;
    std::uint32_t position_bytes;  // at the current clock
    int volume;                    // hundredths of a decibel
    std::uint64_t plays_started;   // play calls that started playback
};
std::vector<BufferInfo> sound_buffers();  // live buffers, in creation order
bool sound_device_exists();

// Mixes what every buffer played between the last mix (or reset) and now into 16-bit
// stereo at `sample_rate`, appending to `samples` (interleaved left, right).
void mix(std::uint32_t sample_rate, std::vector<std::int16_t>& samples);

// ---- call log -----------------------------------------------------------------------------------------

// Every back-end call in order, one line each ("set_timer FS2KMAIN 60 55", "create_sound_device",
// "create_sound_buffer 44100 1 16 22050", "release_sound_buffer 3", ...); tests read it to check
// the order of start and stop.
const std::vector<std::string>& call_log();
void clear_call_log();

}  // namespace emulated
