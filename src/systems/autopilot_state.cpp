#include "systems/autopilot.h"

std::int32_t AP_HORIZONTAL_MODE = AP_HORIZONTAL_TURN_KNOB;
