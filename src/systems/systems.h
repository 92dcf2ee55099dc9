// Shared systems state written by the systems tick.
#pragma once

#include <cstdint>

#include "engines/engine_start.h"

// 1 while electrical power is available (an engine running or the battery master on).
extern std::int32_t ELEC_POWER;
// Fuel used per engine since the last reset, lb.
extern double FUEL_USED[ENGINE_COUNT];
void systems_state_reset();
