// The autopilot stage of the systems tick: the turn knob's bank control, the airspeed and
// Mach holds flown through the simulator's vertical-speed hold, and the servo lever kept in
// step with the simulator's autopilot master and yaw damper.
#pragma once

#include <cstdint>

void autopilot_stage();

// The stage's own state: the airspeed rate measured once per clock second and the count of
// seconds that sets the pace of the speed hold.
extern std::int32_t SPEED_PREV_SECOND;  // whole seconds of the time of day
extern double SPEED_PREV_IAS;           // knots; below -900 until the first sample
extern double IAS_RATE;                 // knots per second
extern std::int32_t SPEED_HOLD_SECONDS; // a pass runs when above 0; a commanding pass leaves it at -1
extern double SPEED_ERROR;              // knots, or units of 0.002 Mach; positive too fast
extern double VS_STEP;                  // ft/min
void autopilot_stage_reset();
