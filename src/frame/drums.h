// Digit drums: moving images that show one digit of a counter each. A drum's y value is 10
// times its digit, so one digit step is 10 units of drum travel; the x value is fixed.
#pragma once

#include <cstdint>

#include "frame/convert.h"
#include "gauge/gauge.h"

// The upper drums read the counter as `reading`, a whole number in tenths of the lowest
// drum's digit (knots x 10 for a counter of whole knots, inches x 1000 for a window that
// shows hundredths). `place` is the weight of the drum's own digit in those units: 100 for
// the tens drum of a counter of whole knots, 1000 for its hundreds drum.

// A negative reading, a place below 1, and for units_drum NaN and infinities, show 0.

// 10 x the drum's digit: the drum jumps when its digit changes.
inline double drum_digit(std::int32_t reading, std::int32_t place) {
    if (reading < 0 || place <= 0) return 0.0;
    // Past this place every reading is below ten of it, and place x 10 would pass 32 bits.
    if (place > INT32_MAX / 10) return 10 * (reading / place);
    return 10 * (reading % (place * 10) / place);
}

// 10 x the drum's digit, rolling on toward the next one with the drums below it: while the
// drums below all show 9 and the tenths digit of `reading` is above 0, that tenths digit is
// added.
inline double rolling_drum_digit(std::int32_t reading, std::int32_t place) {
    double digit = drum_digit(reading, place);
    if (reading >= 0 && place > 0 && reading % place > place - 10) digit += reading % 10;
    return digit;
}

// A drum above the lowest of a counter of whole units showing `value`: the reading taken
// in tenths of a unit, so that the drum rolls on with the lowest one. Below 0 shows 0.
inline double counter_drum(double value, std::int32_t place) { return rolling_drum_digit(host_int(value * 10), place); }

// The lowest drum of a counter: the units digit of `value` with its fraction, continuous
// from 0 to just under 10, also for values beyond 32 bits.
double units_drum(double value);

// The x callback of a drum that moves only vertically: always 1.
double drum_x(GaugeElement* element);
