// Weather radar returns: stage 7 of the systems tick samples the weather ahead through
// FSUIPC and leaves an echo code and a display level per radar cell.
#pragma once

#include <cstdint>

constexpr int RADAR_CELL_NUMBERS = 320;

// Per cell number: 10 x heavy + light (0..8 each), -99 where the beam is below the ground.
extern std::int32_t RADAR_ECHO[RADAR_CELL_NUMBERS];
// Per cell number: 10 x heavy level + light level after smoothing.
extern std::int32_t RADAR_LEVEL[RADAR_CELL_NUMBERS];

// Clears both arrays (at module start).
void radar_returns_clear();
void weather_radar_stage();
