/*
 * Defines the three flight-director variables and passes their common reset to reset_at_load
 * during static initialisation.
 */
#include "frame/reset.h"
#include "navigation/flight_director.h"

std::int32_t FD_MODE;
std::int32_t FD_PITCH_TRIM;
std::int32_t FD_GS_CAPTURED;

void flight_director_reset() {
    FD_MODE = FD_MODE_MIN;
    FD_PITCH_TRIM = 0;
    FD_GS_CAPTURED = 0;
}

const bool FLIGHT_DIRECTOR_LOADED = reset_at_load(flight_director_reset);
