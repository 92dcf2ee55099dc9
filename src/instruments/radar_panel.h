// Settings of the weather radar panel, read by the radar sampling of the systems tick.
#pragma once

#include <cstdint>

extern std::int32_t RADAR_ON;    // 1 while the range/mode selector is not OFF
extern double RADAR_RANGE;       // nm: 20, 50 or 150
extern std::int32_t RADAR_GAIN;  // 1..4
extern std::int32_t RADAR_TILT;  // degrees, positive up, -15..15
