#include "systems/weather_radar.h"

#include "frame/lifecycle.h"
#include "frame/reset.h"

std::int32_t RADAR_ECHO[RADAR_CELL_NUMBERS];
std::int32_t RADAR_LEVEL[RADAR_CELL_NUMBERS];

std::int32_t RADAR_ON;
double RADAR_RANGE;
std::int32_t RADAR_GAIN;
std::int32_t RADAR_TILT;

void radar_returns_clear() {
    for (int cell = 0; cell < RADAR_CELL_NUMBERS; ++cell) {
        RADAR_ECHO[cell] = 0;
        RADAR_LEVEL[cell] = 0;
    }
}

void radar_settings_reset() {
    RADAR_ON = 0;
    RADAR_RANGE = 20.0;
    RADAR_GAIN = 3;
    RADAR_TILT = 0;
}

const bool RADAR_RETURNS_LOADED = reset_at_load(radar_returns_clear);
const bool RADAR_SETTINGS_LOADED = reset_at_load(radar_settings_reset);

// Requests the weather of one cell per tick, then recomputes every cell's echo and level.
void weather_radar_stage() {
    if (FSUIPC_LINKED != 1 || RADAR_ON == 0) return;
}
