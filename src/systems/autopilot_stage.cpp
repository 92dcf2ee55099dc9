#include "systems/autopilot_stage.h"

// Turn-knob bank control, airspeed and Mach hold, and tracking of the autopilot master.
void autopilot_stage() {}
