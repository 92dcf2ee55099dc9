// Conversions of host values and parameter strings to integers.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// A host value used whole: truncated toward zero. Defined for every double: NaN gives 0,
// values beyond the 32-bit range (infinities included) give the nearest end of the range.
// Every float-to-integer conversion in the module goes through here.
inline std::int32_t host_int(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kMax = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    constexpr double kMin = static_cast<double>(std::numeric_limits<std::int32_t>::min());
    if (value >= kMax) return std::numeric_limits<std::int32_t>::max();
    if (value <= kMin) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);  // in range: truncates toward zero
}

// The standard decimal conversion of a parameter string: leading blanks skipped, an
// optional sign, digits up to the first non-digit, 0 when there are none or the string is
// null. Values beyond the 32-bit range saturate.
std::int32_t parse_decimal(const char* text);

// A host value held within [lowest, highest]; NaN gives lowest.
double host_clamp(double value, double lowest, double highest);
