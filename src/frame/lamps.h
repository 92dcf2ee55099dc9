// Flashing lamps take their phase from the host tick counter (token 1, about 18 a second).
#pragma once

#include <cstdint>

// The host tick count, used whole, modulo `period`: always 0..period-1, also for a negative,
// huge or not-a-number reading, so that it can index a ring as well.
std::int32_t tick_phase(double host_ticks, std::int32_t period);
