// Digit drums: moving images that show one digit of a counter each. A drum's y value is 10
// times its digit, so one digit step is 10 units of drum travel; the x value is fixed.
#pragma once

#include <cstdint>

#include "gauge/gauge.h"

// The upper drums read the counter as `reading`, a whole number in tenths of the lowest
// drum's digit (knots x 10 for a counter of whole knots, inches x 1000 for a window that
// shows hundredths). `place` is the weight of the drum's own digit in those units: 100 for
// the tens drum of a counter of whole knots, 1000 for its hundreds drum.

// 10 x the drum's digit: the drum jumps when its digit changes.
double drum_digit(std::int32_t reading, std::int32_t place);

// 10 x the drum's digit, rolling on toward the next one with the drums below it: while the
// drums below all show 9 and the tenths digit of `reading` is above 0, that tenths digit is
// added.
double rolling_drum_digit(std::int32_t reading, std::int32_t place);

// The lowest drum of a counter: the units digit of `value` with its fraction, continuous
// from 0 to just under 10 (negative for a negative value).
double units_drum(double value);

// The x callback of a drum that moves only vertically: always 1.
double drum_x(GaugeElement* element);
