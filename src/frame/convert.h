// Conversions of host values and parameter strings to integers.
#pragma once

#include <cstdint>

// A host value used whole: truncated toward zero. Defined for every double: NaN gives 0,
// values beyond the 32-bit range (infinities included) give the nearest end of the range.
// Every float-to-integer conversion in the module goes through here.
std::int32_t host_int(double value);

// The standard decimal conversion of a parameter string: leading blanks skipped, an
// optional sign, digits up to the first non-digit, 0 when there are none or the string is
// null. Values beyond the 32-bit range saturate.
std::int32_t parse_decimal(const char* text);

// A host value held within [lowest, highest]; NaN gives lowest.
double host_clamp(double value, double lowest, double highest);
