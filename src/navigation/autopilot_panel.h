// AUTOPILOT1, the autopilot control panel. Its controls write the autopilot state of
// systems/autopilot.h; what the panel owns besides is whether the INS is fitted and what
// its wheel and knob show.
#pragma once

#include <cstdint>

// 1 when the INS is installed: the nav selector then has its INS position and the INS
// label plate shows. Set by AUTOPILOT1's parameter string (and by TOGGLE7's).
extern std::int32_t INS_FITTED;

extern double AP_WHEEL_SHOWN;               // ft/min on the vertical-speed wheel
extern double AP_KNOB_SHOWN;                // turn-knob pointer, degrees of bank, -30 to 30
extern std::int32_t AP_LEVEL_OFF_ALTITUDE;  // feet, captured by the wheel's level-off click
void autopilot_panel_reset();
