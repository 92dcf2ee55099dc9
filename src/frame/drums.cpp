#include "frame/drums.h"

#include "frame/convert.h"

double drum_digit(std::int32_t reading, std::int32_t place) { return 10 * (reading % (place * 10) / place); }

double rolling_drum_digit(std::int32_t reading, std::int32_t place) {
    double digit = drum_digit(reading, place);
    if (reading % place > place - 10) digit += reading % 10;
    return digit;
}

double units_drum(double value) { return value - 10 * (host_int(value) / 10); }

double drum_x(GaugeElement*) { return 1.0; }
