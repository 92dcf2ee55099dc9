// The systems tick: the module's one background procedure, run every 55 ms as a window
// timer on the host's main thread.
#pragma once

#include <cstdint>

#include "os/os.h"

// The timer procedure; its arguments are ignored.
void systems_tick(os::Window window, std::uint32_t message, std::uintptr_t timer_id, std::uint32_t time_ms);

// Takes the fuel tank quantities (host tokens 304 and 303) as the totalizer's previous values.
void prime_fuel_totalizer();

// The totalizer's clock and previous tank quantities.
extern double SIM_TIME_NOW;
extern double SIM_TIME_PREV;
extern double TICK_DT;  // s; NO_PREVIOUS_TICK until the first tick
extern double FUEL_TOTALIZER_PREV_QTY[2];
constexpr double NO_PREVIOUS_TICK = -99999.0;
void fuel_totalizer_reset();
