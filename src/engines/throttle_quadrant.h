// THROTTLE_QUAD: what of the quadrant the rest of the module and its tests see.
#pragma once

#include <cstdint>

#include "gauge/gauge.h"

// The host's thrust lever travel: full reverse .. full forward thrust.
constexpr std::int32_t THRUST_LEVER_FULL_REVERSE = -4096;
constexpr std::int32_t THRUST_LEVER_FULL = 16383;

// The quadrant's root element, remembered at its pre-initialize; the thrust levers do
// nothing before.
extern GaugeElement* QUADRANT_ROOT;
void throttle_quadrant_reset();

// The height in gauge pixels of the remembered root's background, which the thrust lever
// areas measure the pointer against; 0 before the pre-initialize.
std::int32_t quadrant_height();

// The thrust lever position for a pointer `y` pixels below the top of a lever area, on a
// quadrant `height` pixels high.
std::int32_t thrust_lever_at(std::int32_t y, std::int32_t height);
