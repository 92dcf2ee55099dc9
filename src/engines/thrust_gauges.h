// EPR1 to EPR4 (turbofan) and OLD_EPR1 to OLD_EPR4 (turbojet), the engine pressure ratio
// gauges: the EPR model's value on a pointer, and a crew-set target on a marker and drums.
#pragma once

#include <cstdint>

#include "engines/engine_start.h"

// The crew-set EPR target of each engine; below 0 until EPR1 or OLD_EPR1 sets the
// defaults at its pre-initialize. Changed only by the target knobs afterwards.
extern double EPR_TARGET[ENGINE_COUNT];
void epr_targets_reset();

// The value of one drum of an EPR counter showing `epr`. `place` is the weight of the
// drum's digit in thousandths: 10 the hundredths drum, 100 the tenths, 1000 the units.
// The drums count down (the value is 10 minus the digit), and the tenths and units drums
// roll on while the drum below passes from 9 to 0.
double epr_drum(double epr, std::int32_t place);
