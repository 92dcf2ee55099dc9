// What the engine instruments show while the start model runs an engine, and the host's
// own values once it burns: the N2 needles (N2E and GE_N2E), the EGT needle and tooltip and
// the fuel flow. Engine index 0 is engine 1; an index outside 0..3 shows 0.
#pragma once

#include <cstdint>

// The two N2 instruments apply the start rules with different limits.
enum class N2Display {
    N2E,     // the N2 tachometer with its units dial
    GE_N2E,  // the turbofan panel's N2 tachometer
};

// The N2 a needle draws, 0..120 %, kept in N2_SHOWN. Refreshes the engine's N2 and
// combustion tokens. While the start model runs, each call adds the light-off progress
// to START_N2 once, so every N2 needle of the engine drawn in a frame moves it on.
double n2_display_update(int engine, N2Display display);

// The EGT the needle draws, 0..1000 degrees C, kept in EGT_SHOWN. Refreshes the engine's
// combustion and EGT tokens.
double egt_display(int engine);
// The EGT tooltip's value, degrees C, from the tooltip argument's EGT token (degrees
// Rankine); the needle's rules, without storing anything or holding the value in range.
double egt_tip_value(int engine, double egt_rankine);

// Fuel flow, pounds per hour, while the start model lights the engine up.
constexpr double START_FUEL_FLOW_PPH = 600;
// The engine's fuel flow as the instruments show it: START_FUEL_FLOW_PPH while the host
// engine does not burn and light-off is under way, else `host_flow_pph`. Refreshes the
// engine's combustion token.
double shown_fuel_flow(int engine, double host_flow_pph);
