// The rotor speed and exhaust temperature instruments: N2E1 to N2E4, EGT1 to EGT4 and, on
// the turbofan panel, GE_N1E1 to GE_N1E4 and GE_N2E1 to GE_N2E4. N2 and EGT show the
// start model's values during a start (engines/engine_displays.h) and the host's otherwise.
#pragma once

#include <cstdint>

#include "engines/engine_start.h"
#include "gauge/gauge.h"

// The N1 percent each GE_N1E pointer last drew, held within 0..120.
extern double N1_SHOWN[ENGINE_COUNT];
// The crew-set N1 reference of each engine, whole percent within 10..120.
extern std::int32_t N1_REFERENCE[ENGINE_COUNT];
void rotor_gauges_reset();

// The N1 and N2 tooltips' shared value: the N1_SHOWN or N2_SHOWN of the engine that the
// argument's token names (older-numbering N1 135 + 35k, N2 136 + 35k; any other token is
// engine 1's N2).
double rotor_speed_tip(double number, const TooltipArgument* argument, GaugeHeader* gauge);
