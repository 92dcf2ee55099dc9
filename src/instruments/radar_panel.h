// The weather radar panel and display (radar, radartc). The settings the panel writes live
// with the radar returns in systems/weather_radar.h, where the systems tick reads them.
#pragma once

#include <cstdint>

#include "systems/weather_radar.h"

enum RadarSelector : std::int32_t {
    RADAR_SELECTOR_OFF = 0,
    RADAR_SELECTOR_STBY = 1,
    RADAR_SELECTOR_20 = 2,
    RADAR_SELECTOR_50 = 3,
    RADAR_SELECTOR_150 = 4
};

// The radar and transponder control panel, written by radartc's mouse areas.
extern std::int32_t RADAR_SELECTOR;  // RadarSelector
extern std::int32_t XPDR_FUNCTION;   // transponder function knob, 0..2 (display only)
// The display's two intensity knobs, 0..6, written by the radar gauge's mouse areas.
extern std::int32_t RADAR_INTENSITY;        // echoes, overlays, range-line layering
extern std::int32_t RANGE_LINES_INTENSITY;  // range-line brightness
void radar_panel_reset();

// The echo textures scroll with the aircraft's travel: east-west travel in degrees of
// longitude times the cosine of the latitude, and the longitude it was last counted from.
// Never reset while the library is loaded.
extern double RADAR_EAST_TRAVEL;
extern double RADAR_PREV_LON;
void radar_texture_reset();
