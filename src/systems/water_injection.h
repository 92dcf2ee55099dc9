// Water injection and engine smoke, a stage of the systems tick. WATER_INJECTION, the
// pumps' state, is in frame/lifecycle.h: FLOOD_SW declares the system fitted.
//
// The simulator runs injection per engine (its thrust augmentation); the stage keeps it in
// step with the pumps, the thrust levers and the water left, puts injection the simulator
// switched by itself back onto the pump switches, and switches the simulator's engine smoke.
#pragma once

#include <cstdint>

#include "frame/lifecycle.h"

// The pump bits of WATER_INJECTION: engines 1 and 4 hang on one pump, 2 and 3 on the other.
constexpr std::int32_t WATER_PUMP_OUTBOARD = 1;  // engines 1 and 4
constexpr std::int32_t WATER_PUMP_INBOARD = 2;   // engines 2 and 3
constexpr std::int32_t WATER_BOTH_PUMPS = WATER_INJECTION_FITTED | WATER_PUMP_OUTBOARD | WATER_PUMP_INBOARD;

// Ticks of quiet after a change of injection by the module or the pump switches: set to
// WATER_INJ_QUIET_TICKS, run down one a tick, and no new change while it is
// WATER_INJ_BUSY_TICKS or more. Written by the stage and by the pump switches.
extern std::int32_t WATER_INJ_HOLDOFF;
constexpr std::int32_t WATER_INJ_QUIET_TICKS = 6;
constexpr std::int32_t WATER_INJ_BUSY_TICKS = 4;
// Water left, in ticks during which some engine injects; never refilled while loaded.
extern std::int32_t WATER_LEFT;
constexpr std::int32_t WATER_SUPPLY_TICKS = 2700;  // about 148 s

void water_injection_reset();

// The pump bit that feeds engine `engine` (0 for engine 1); 0 outside 0..3.
std::int32_t water_pump_of(int engine);

void water_injection_stage();
