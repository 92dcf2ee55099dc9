/*
 * Holds and resets the heading offset and source knob angle that the navigation indicators share,
 * and converts angles to whole degrees.
 */
#include "frame/convert.h"
#include "frame/reset.h"
#include "navigation/nav_indicators.h"

std::int32_t HSI_HEADING_OFFSET;
std::int32_t RMI_SOURCE;

void nav_indicators_reset() {
    HSI_HEADING_OFFSET = 0;
    RMI_SOURCE = 45;
}

const bool NAV_INDICATORS_LOADED = reset_at_load(nav_indicators_reset);

std::int32_t whole_degrees(double degrees) { return host_int(host_clamp(degrees, -1e6, 1e6)); }
