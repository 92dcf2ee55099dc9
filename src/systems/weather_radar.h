// Weather radar returns: the radar stage of the systems tick samples the weather ahead
// through FSUIPC and leaves an echo code and a display level per radar cell, for the
// settings of the radar panel.
#pragma once

#include <cstdint>

constexpr int RADAR_CELL_NUMBERS = 320;

// Per cell number: 10 x heavy + light (0..8 each), -99 where the beam is below the ground.
extern std::int32_t RADAR_ECHO[RADAR_CELL_NUMBERS];
// Per cell number: 10 x heavy level + light level after smoothing.
extern std::int32_t RADAR_LEVEL[RADAR_CELL_NUMBERS];

// Settings written by the weather radar panel (instruments/), read by the radar stage and
// the display.
extern std::int32_t RADAR_ON;    // 1 while the range/mode selector is not OFF
extern double RADAR_RANGE;       // nm: 20, 50 or 150
extern std::int32_t RADAR_GAIN;  // 1..4
extern std::int32_t RADAR_TILT;  // degrees, positive up, -15..15
void radar_settings_reset();

// Clears both arrays (at load and at module start).
void radar_returns_clear();
// Runs only while the FSUIPC link is open and the radar is switched on.
void weather_radar_stage();
