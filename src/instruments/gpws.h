// The ground proximity warning computer (GPWS) and the below-glideslope alert (BELOW_GS).
#pragma once

#include <cstdint>

// The warning chosen by the last GPWS update.
enum GpwsWarning {
    GPWS_NONE = 0,
    GPWS_PULL_UP = 1,
    GPWS_SINK_RATE = 2,
    GPWS_TERRAIN = 3,
    GPWS_DONT_SINK = 4,
    GPWS_TOO_LOW_TERRAIN = 5,
    GPWS_TOO_LOW_GEAR = 6,
    GPWS_TOO_LOW_FLAPS = 7
};
extern std::int32_t GPWS_STATE;

constexpr int GPWS_CLOSURE_SLOTS = 108;

extern std::int32_t GPWS_MUTE;           // the crew has silenced the warnings
extern std::int32_t GPWS_CALLOUTS;       // radio-altitude callouts enabled (from the parameter string)
extern std::int32_t GPWS_TAKEOFF_ARMED;  // altitude loss after take-off armed
extern double GPWS_MAX_ALTITUDE;         // metres, highest altitude since the take-off warning armed
extern std::int32_t GPWS_LOW_ALT_ARMED;  // too-low gear / flaps / terrain armed
// Radio-altitude change samples, slot = host tick count modulo 108; cleared at connect.
extern double GPWS_CLOSURE_SAMPLES[GPWS_CLOSURE_SLOTS];
extern double GPWS_CLOSURE;              // sum of the samples / 3
extern double GPWS_SPEED_FACTOR;         // 0..1, of the terrain-closure envelope
extern double GPWS_TERRAIN_LIMIT;        // metres of radio altitude
extern std::int32_t GPWS_TERRAIN_COUNT;  // updates spent in TERRAIN, 0..36
extern double GPWS_PREV_RADALT;          // metres at the previous update; -9999 at load
void gpws_reset();

extern std::int32_t GS_ALERT;         // below-glideslope alert active
extern std::int32_t GS_MUTE;          // the crew has silenced it; cleared when the alert ends
extern std::int32_t GS_REPEAT_COUNT;  // updates pacing the glideslope call
void below_glideslope_reset();
