/*
 * Start values for the radar settings: range 20.0, gain 3, tilt 0.
 */
#include "instruments/radar_panel.h"

std::int32_t RADAR_ON = 0;
double RADAR_RANGE = 20.0;
std::int32_t RADAR_GAIN = 3;
std::int32_t RADAR_TILT = 0;
