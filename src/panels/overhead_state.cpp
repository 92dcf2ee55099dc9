/*
 * Defines the overhead panel's shared variables and sets them to their load values in one pass,
 * which the initialiser of a constant at the end runs as the static data is set up.
 */
#include "panels/overhead.h"

std::int32_t BATTERY_SWITCH;
std::int32_t EXT_POWER_CONNECTED;
std::int32_t EXT_POWER_IN_USE;
std::int32_t START_ARM_ON;
std::int32_t AIR_CART;

std::int32_t GROUND_CREW_STATE;
std::int32_t PITOT_SELECTOR;
std::int32_t HEATER_INOP_ON;
std::int32_t EMER_LIGHTS_SWITCH;
std::int32_t ICE_VALVE_MOVING[ICE_VALVES];

void reset_overhead_state() {
    // Static storage starts at 0, which would mean external power, so off has to be set
    // explicitly.
    BATTERY_SWITCH = BATTERY_OFF;
    EXT_POWER_CONNECTED = 0;
    EXT_POWER_IN_USE = 0;
    START_ARM_ON = 0;
    AIR_CART = 0;

    GROUND_CREW_STATE = 0;
    PITOT_SELECTOR = 0;
    HEATER_INOP_ON = 0;
    EMER_LIGHTS_SWITCH = SWITCH_CENTRE;
    for (std::int32_t& moving : ICE_VALVE_MOVING) moving = 0;

    reset_ground_crew();
    reset_cabin_switches();
    reset_exterior_lights();
    reset_heat_and_ignition();
    reset_stall_test();
    reset_pitot_heat();
    reset_anti_ice();
    reset_start_switches();
}

namespace {

// The gauge files' blocks hold constants only, so they are ready before this runs.
[[maybe_unused]] const bool RESET_AT_LOAD = (reset_overhead_state(), true);

}  // namespace
