// Shared systems state written by the systems tick.
#pragma once

#include <cstdint>

#include "engines/engine_start.h"

// 1 while electrical power is available (an engine running or the battery master on).
extern std::int32_t ELEC_POWER;
// Fuel used per engine since the last reset, lb.
extern double FUEL_USED[ENGINE_COUNT];

// Overhead panel state read by the engine start: the starter arming switch (1 on) and the
// ground air cart (1 while it runs). Both are written by the overhead gauges alone.
extern std::int32_t START_ARM_ON;
extern std::int32_t AIR_CART;

void systems_state_reset();
