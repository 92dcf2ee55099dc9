// The emulated back end of the OS stand-ins: windows, window timers, window messages and a
// sound device, all on one simulated clock and one thread. The host and the tests install
// it; nothing here reads the wall clock.
//
// Simulated time advances only through advance_ms() (which also fires the due window
// timers, in due order, on the calling thread) and sleep (os::sleep_ms advances the clock
// but dispatches nothing, as a sleeping thread does not).
//
// Handles are small numbers counted from 1 after each reset, separately for windows,
// sound devices and sound buffers, so the call log reads the same on every run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "os/os.h"

namespace emulated {

// Clears every window, timer, buffer, device, message and setting, sets the clock to 0,
// clears the call log, installs the back end.
void reset();
void uninstall();

std::uint64_t now_ms();
// Advances the clock by `milliseconds`, firing every timer that falls due on the way, each
// at its due time (the clock reads the due time while its procedure runs). Timers due at
// the same time fire in the order they were set. A timer that fell due while the clock was
// moved without dispatch (sleep) fires once, at once, and then keeps its period's grid.
void advance_ms(std::uint32_t milliseconds);

// ---- windows ----------------------------------------------------------------------------------------

os::Window create_window(const char* class_name);
void destroy_window(os::Window window);  // also kills its timers
// The window os::active_window reports (0 after reset: no window is active).
void set_active_window(os::Window window);

// find_window answers the first created live window of the class. set_timer fails on a
// window that does not exist; with an id the window already has it replaces that timer
// (new period, new procedure, due one period from now). A timer with no procedure sends
// kTimerMessage (first: the timer id) to the window's message handler. Periods below
// 10 ms are raised to 10 ms, as the system does. A procedure receives the clock in ms,
// cut to 32 bits, as its time.

// Answers a sent message. Return false to let the send time out (no reply); otherwise set
// `reply`.
using MessageHandler =
    std::function<bool(std::uint32_t message, std::uintptr_t first, std::intptr_t second, std::uintptr_t* reply)>;
void set_message_handler(os::Window window, MessageHandler handler);
// How long the window takes to answer (default 0), added to the clock on a send it
// answers. An answer slower than the send's time-out makes the send time out.
void set_reply_delay(os::Window window, std::uint32_t milliseconds);
// The error os::last_error reports after a send that timed out (0: none, the default).
// A send to a window that does not exist fails at once with 1400 (invalid window).
// A send that times out advances the clock by its time-out.
void set_send_error(std::uint32_t error);

struct TimerInfo {
    os::Window window;
    std::uintptr_t id;
    std::uint32_t period_ms;
    os::TimerProcedure procedure;
    std::uint64_t next_due_ms;
};
std::vector<TimerInfo> timers();  // live timers, in the order they were set

// ---- sound device -----------------------------------------------------------------------------------
//
// A buffer holds its format and bytes. While it plays, its position advances with the
// clock at the format's average bytes per second (reported rounded down to the block
// alignment). A one-shot that reaches the end of its data stops there and its position
// wraps to 0, so playing it again plays it from the start. A looping buffer wraps and
// goes on. Play on a buffer that is playing continues where it is (the looping flag of
// the latest play applies, as DirectSound does). Stop keeps the position; setting the
// position (below the byte count) moves it, playing or not. Releasing a device releases
// the buffers it still has. set_cooperative_level fails on a window that does not exist;
// playback does not depend on it.

// When false, creating the device fails (a machine without sound).
void set_sound_device_available(bool available);
// Test hooks: locks hand out the data in two regions split at `first_bytes` (0: one region),
// or fail.
void set_lock_split(std::uint32_t first_bytes);
void set_lock_fails(bool fails);

struct BufferInfo {
    os::SoundBuffer handle;
    os::SoundBufferDescription description;
    bool playing;
    bool looping;
    std::uint32_t position_bytes;   // at the current clock
    int volume;                     // hundredths of a decibel
    std::uint64_t plays_started;    // play calls that started playback
    std::uint64_t last_started_ms;  // when playback last started (0 before the first)
};
std::vector<BufferInfo> sound_buffers();                              // live buffers, in creation order
std::vector<std::uint8_t> sound_buffer_data(os::SoundBuffer buffer);  // empty when not live
bool sound_device_exists();
int cooperative_level();  // of the latest successful set_cooperative_level (0: none)
os::Window cooperative_window();

// Mixes what every buffer played between the last mix (or reset) and now into 16-bit
// stereo at `sample_rate`, appending to `samples` (interleaved left, right). Output frame
// n sounds at n / sample_rate seconds on the clock; a mix renders frames from the one at
// the last mix's time up to the one at now, so consecutive mixes at one rate join without
// gap or overlap. 8- and 16-bit PCM, mono or stereo, any rate (linearly resampled);
// volume v scales by 10^(v / 2000), -10000 is silent; the sum is clipped. Buffers released
// since the last mix are still heard up to their release. What plays is remembered until
// the next mix, so a host that records sound mixes as it goes (each frame, say).
void mix(std::uint32_t sample_rate, std::vector<std::int16_t>& samples);

// ---- call log -----------------------------------------------------------------------------------------
//
// Every back-end call in order, one line each, words separated by one space. A window is
// written as its class name (or its number when it does not exist, 0 for none), a buffer
// as its handle number, messages in hexadecimal (0xC000), other numbers in decimal:
//   find_window <class>                 active_window
//   set_timer <window> <id> <period>    kill_timer <window> <id>
//   register_window_message <name>      send_message_timeout <window> <message> <first> <second> <timeout>
//   last_error                          sleep_ms <ms>
//   create_sound_device                 set_cooperative_level <level>
//   release_sound_device                create_sound_buffer <bytes>
//   lock_sound_buffer <buffer>          unlock_sound_buffer <buffer>
//   play_sound_buffer <buffer> once|looping
//   stop_sound_buffer <buffer>          set_sound_buffer_position <buffer> <offset>
//   set_sound_buffer_volume <buffer> <volume>
//   sound_buffer_status <buffer>        release_sound_buffer <buffer>
// e.g. "set_timer FS2KMAIN 60 55", "create_sound_buffer 22050", "release_sound_buffer 3".
// Tests read it to check the order of start and stop. A long-running host may switch it off.
const std::vector<std::string>& call_log();
void clear_call_log();
void set_call_log_enabled(bool enabled);  // on after reset

}  // namespace emulated
