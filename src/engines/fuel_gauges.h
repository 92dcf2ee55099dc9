// The flight engineer's fuel instruments: FFFU1 to FFFU4 (fuel flow and fuel used of one
// engine), FU_RESET (the switch that zeroes the fuel used) and TOTAL_FUEL. They show pounds,
// or kilograms when the host's units token is not 0. FUEL_USED itself is the systems
// tick's (systems/systems.h).
#pragma once

#include <cstdint>

#include "engines/engine_start.h"

constexpr double KG_PER_LB = 0.45359237;

// Positions of FU_RESET_SWITCH: the spring-loaded switch rests in NORMAL.
constexpr std::int32_t FU_RESET_PENDING = 0;
constexpr std::int32_t FU_RESET_NORMAL = 2;

extern std::int32_t FU_RESET_SWITCH;
// The host tick count after which a pending reset zeroes the fuel used; 0 with none.
extern std::int32_t FU_RESET_TIME;
// The flow each FFFU pointer last computed, lb/h on the scale of its face.
extern double FUEL_FLOW_SHOWN[ENGINE_COUNT];
// The total fuel TOTAL_FUEL last computed, in the unit it shows.
extern double FUEL_TOTAL;
void fuel_gauges_reset();
