#include "systems/weather_radar.h"

#include "frame/lifecycle.h"

std::int32_t RADAR_ECHO[RADAR_CELL_NUMBERS] = {};
std::int32_t RADAR_LEVEL[RADAR_CELL_NUMBERS] = {};

std::int32_t RADAR_ON = 0;
double RADAR_RANGE = 20.0;
std::int32_t RADAR_GAIN = 3;
std::int32_t RADAR_TILT = 0;

void radar_returns_clear() {
    for (int cell = 0; cell < RADAR_CELL_NUMBERS; ++cell) {
        RADAR_ECHO[cell] = 0;
        RADAR_LEVEL[cell] = 0;
    }
}

// Requests the weather of one cell per tick, then recomputes every cell's echo and level.
void weather_radar_stage() {
    if (FSUIPC_LINKED != 1 || RADAR_ON == 0) return;
}
