// The brake controls and lamps: ANTISKID_SW with its ANTISKID_INOP lamp, and PB, the
// parking brake lamp.
#pragma once

#include <cstdint>

#include "gauge/gauge.h"

// 1 at load: anti-skid off, its inoperative lamp lit with power; a click on ANTISKID_SW
// toggles it between 1 and 0.
extern std::int32_t ANTISKID_SWITCH;
void brakes_reset();

// The two-image lamp of PB, which the ejector lamp shares: image 1 (lit) while the icon
// channel's token is not 0 and electrical power is on, else image 0.
double lit_by_token_with_power(GaugeElement* element);
