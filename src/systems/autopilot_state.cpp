#include "frame/reset.h"
#include "systems/autopilot.h"

std::int32_t AP_HORIZONTAL_MODE;

void autopilot_state_reset() { AP_HORIZONTAL_MODE = AP_HORIZONTAL_TURN_KNOB; }

const bool AUTOPILOT_STATE_LOADED = reset_at_load(autopilot_state_reset);
