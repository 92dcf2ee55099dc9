/*
 * Folds the host's tick count into a phase within one period.
 */
#include "frame/lamps.h"

#include "frame/convert.h"

std::int32_t tick_phase(double host_ticks, std::int32_t period) {
    std::int32_t phase = host_int(host_ticks) % period;
    return phase < 0 ? phase + period : phase;
}
