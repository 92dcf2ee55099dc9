// The altitude alerter: one selected altitude shared by its two artworks, ALT_SEL and
// ALT_SEL60, and by the ALT_WARN light.
#pragma once

#include <cstdint>

// Feet, always a multiple of 50; never below 0.
extern std::uint32_t ALT_SELECTED;
void altitude_alerter_reset();

// Whether the indicated altitude (host token 74, used whole) lies in the alert band: more
// than 300 and less than 1000 ft above or below the selected altitude.
bool altitude_in_alert_band(double indicated_altitude_ft);
