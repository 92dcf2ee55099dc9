#include "systems/weather_radar.h"

std::int32_t RADAR_ECHO[RADAR_CELL_NUMBERS] = {};
std::int32_t RADAR_LEVEL[RADAR_CELL_NUMBERS] = {};

void radar_returns_clear() {
    for (int cell = 0; cell < RADAR_CELL_NUMBERS; ++cell) {
        RADAR_ECHO[cell] = 0;
        RADAR_LEVEL[cell] = 0;
    }
}

// Requests the weather of one cell per tick, then recomputes every cell's echo and level.
void weather_radar_stage() {}
