// Flashing lamps take their phase from the host tick counter (token 1, about 18 a second).
#pragma once

#include <cstdint>

#include "frame/convert.h"

// The host tick count, used whole, modulo `period`: always 0..period-1, also for a negative,
// huge or not-a-number reading, so that it can index a ring as well. A period below 1 has
// the one phase 0.
inline std::int32_t tick_phase(double host_ticks, std::int32_t period) {
    if (period < 1) return 0;  // also keeps the remainder defined
    std::int32_t phase = host_int(host_ticks) % period;
    return phase < 0 ? phase + period : phase;
}
