// Shared systems state written by the systems tick.
#pragma once

#include <cstdint>

// 1 while electrical power is available (an engine running or the battery master on).
extern std::int32_t ELEC_POWER;
// Fuel used per engine since the last reset, lb.
extern double FUEL_USED[4];

// Ground supply and start arming, written by the overhead panel (panels/) and read by the
// engine start model and the start air supply.
extern std::int32_t BATTERY_SWITCH;       // 0 external, 1 off, 2 battery
extern std::int32_t EXT_POWER_CONNECTED;  // 1 while ground power is plugged in
extern std::int32_t EXT_POWER_IN_USE;     // 1 while the battery switch has the aircraft on ground power
extern std::int32_t START_ARM_ON;         // 1 while the starter arming switch is on
extern std::int32_t AIR_CART;             // 1 while the ground air cart runs
