// The overhead panel: the state its gauges share or other systems read, the switch
// positions and the whole-tick timers of its lights and of the ground crew.
#pragma once

#include <cstdint>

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

// Ground supply and start arming, read by the engine start model and the start air supply.
extern std::int32_t BATTERY_SWITCH;       // 0 external, 1 off, 2 battery
extern std::int32_t EXT_POWER_CONNECTED;  // 1 while ground power is plugged in
extern std::int32_t EXT_POWER_IN_USE;     // 1 while the battery switch has the aircraft on ground power
extern std::int32_t START_ARM_ON;         // 1 while the starter arming switch is on
extern std::int32_t AIR_CART;             // 1 while the ground air cart runs

extern std::int32_t GROUND_CREW_STATE;   // 0..4, one step per call of the ground crew
extern std::int32_t PITOT_SELECTOR;      // 0 off .. 5
extern std::int32_t HEATER_INOP_ON;      // 1 while the pitot heater failure light blinks
extern std::int32_t EMER_LIGHTS_SWITCH;  // 1 centre (armed), 2 down
// Per engine (index 0 is engine 1): 1 while its anti-ice valve travels.
extern std::int32_t ICE_VALVE_MOVING[ICE_VALVES];

// Each gauge family's state back to its load values: its switch positions, its timers and
// the shared state above that it writes. Each runs once at the library's load.
void battery_switch_reset();  // BATTERY_SWITCH, EXT_POWER_IN_USE
void ground_crew_reset();     // GROUND_CREW_STATE, EXT_POWER_CONNECTED, AIR_CART
void cabin_switches_reset();  // EMER_LIGHTS_SWITCH, the signs
void exterior_lights_reset();
void heat_and_ignition_reset();
void stall_test_reset();
void pitot_heat_reset();      // PITOT_SELECTOR, HEATER_INOP_ON
void anti_ice_reset();        // ICE_VALVE_MOVING
void start_switches_reset();  // START_ARM_ON, the start selector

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
