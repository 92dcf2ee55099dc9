// Flight-director state: written by the navigation controller's mode and pitch-trim knobs,
// read by the attitude instruments, whose command bars latch the glideslope capture.
#pragma once

#include <cstdint>

// Mode knob positions, in knob order.
constexpr std::int32_t FD_OFF = 0;
constexpr std::int32_t FD_FLIGHT_INSTRUMENTS = 1;  // F/I: heading select and pitch trim
constexpr std::int32_t FD_RADIO_AUTO = 2;
constexpr std::int32_t FD_RADIO_MANUAL = 3;
constexpr std::int32_t FD_GO_AROUND = 4;
constexpr std::int32_t FD_TRIM = 5;  // F/D TRIM
constexpr std::int32_t FD_MODE_MIN = FD_OFF;
constexpr std::int32_t FD_MODE_MAX = FD_TRIM;
constexpr std::int32_t FD_PITCH_TRIM_LIMIT = 15;

extern std::int32_t FD_MODE;         // mode knob, FD_MODE_MIN..FD_MODE_MAX
extern std::int32_t FD_PITCH_TRIM;   // pitch-trim knob, -15..15
extern std::int32_t FD_GS_CAPTURED;  // 1 once the command bars captured the glideslope

// Knob at OFF, trim centred, no capture.
void flight_director_reset();
