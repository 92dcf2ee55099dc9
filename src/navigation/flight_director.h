// Flight-director state: written by the navigation controller's mode and pitch-trim knobs,
// read by the attitude instruments, whose command bars latch the glideslope capture.
#pragma once

#include <cstdint>

// Mode knob positions 0 to 5: 0 OFF, 1 F/I, 2 RADIO AUTO, 3 RADIO MAN, 4 G/A, 5 F/D TRIM.
constexpr std::int32_t FD_MODE_MIN = 0;
constexpr std::int32_t FD_MODE_MAX = 5;
constexpr std::int32_t FD_PITCH_TRIM_LIMIT = 15;

extern std::int32_t FD_MODE;         // mode knob, FD_MODE_MIN..FD_MODE_MAX
extern std::int32_t FD_PITCH_TRIM;   // pitch-trim knob, -15..15
extern std::int32_t FD_GS_CAPTURED;  // 1 once the command bars captured the glideslope

// Knob at OFF, trim centred, no capture.
void flight_director_reset();
