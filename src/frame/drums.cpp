/*
 * Computes the lowest drum's continuous digit, in integer steps within 32 bits and with fmod
 * beyond.
 */
#include "frame/drums.h"

#include <cmath>

#include "frame/convert.h"

double units_drum(double value) {
    if (!(value > 0.0)) return 0.0;  // NaN too
    constexpr double kWhole = 2147483647.0;
    // 347.6 gives 347.6 - 340 = 7.6.
    if (value < kWhole) return value - 10 * (host_int(value) / 10);
    return std::isfinite(value) ? std::fmod(value, 10.0) : 0.0;
}

double drum_x(GaugeElement*) { return 1.0; }
