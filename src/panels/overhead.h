// The overhead panel: the state its gauges share, the switch positions and the whole-tick
// timers of its lights and of the ground crew. The ground supply and the start arming that
// other systems read are in systems/systems.h.
#pragma once

#include <cstdint>

#include "systems/systems.h"

// Positions of the toggle (icon 12560) and lever (icon 13584) pictures.
constexpr std::int32_t SWITCH_UP = 0;
constexpr std::int32_t SWITCH_CENTRE = 1;
constexpr std::int32_t SWITCH_DOWN = 2;

// BATTERY_SWITCH positions.
constexpr std::int32_t BATTERY_EXTERNAL = SWITCH_UP;
constexpr std::int32_t BATTERY_OFF = SWITCH_CENTRE;
constexpr std::int32_t BATTERY_ON = SWITCH_DOWN;

constexpr std::int32_t PITOT_POSITIONS = 6;
constexpr int ICE_VALVES = 4;

extern std::int32_t GROUND_CREW_STATE;   // 0..4, one step per call of the ground crew
extern std::int32_t PITOT_SELECTOR;      // 0 off .. 5
extern std::int32_t HEATER_INOP_ON;      // 1 while the pitot heater failure light blinks
extern std::int32_t EMER_LIGHTS_SWITCH;  // 1 centre (armed), 2 down
// Per engine (index 0 is engine 1): 1 while its anti-ice valve travels.
extern std::int32_t ICE_VALVE_MOVING[ICE_VALVES];

// Every state block of the overhead panel back to its load values: the shared state above
// and in systems/systems.h, and each gauge's own positions and timers. The library's load
// runs it once.
void reset_overhead_state();
// The blocks of the gauge files, which reset_overhead_state() runs.
void reset_ground_crew();
void reset_cabin_switches();
void reset_exterior_lights();
void reset_heat_and_ignition();
void reset_stall_test();
void reset_pitot_heat();
void reset_anti_ice();
void reset_start_switches();

// The battery switch brought into step with the host's battery master (token 364): off when
// it is off; else on battery, or at external while the aircraft is on ground power, with
// the inverters humming. Run by the CLOCK gauge's install service.
void battery_switch_follow_host();

// Refreshes the four engines' running tokens: true when every one reads 0.
bool no_engine_running();

// ---- moving a switch -------------------------------------------------------------------------------

// One position lower (no further than `lowest`) or higher; false, with no move, at the end.
// Lower is up on the toggle and lever pictures.
bool step_lower(std::int32_t& position, std::int32_t lowest);
bool step_higher(std::int32_t& position, std::int32_t highest);
// A heavy lever one step up (no further than `top`) or down, with its big click; false,
// with neither, at the end.
bool lever_up(std::int32_t& position, std::int32_t top);
bool lever_down(std::int32_t& position);
// `first` becomes `second` and anything else becomes `first`.
void flip(std::int32_t& position, std::int32_t first, std::int32_t second);

// ---- whole-tick timers -----------------------------------------------------------------------------

// The host tick count (token 1, 18 a second), refreshed.
double read_tick_count();
// The whole tick count `ticks` after `now`, where a timer started now ends.
double ticks_after(double now, std::int32_t ticks);
