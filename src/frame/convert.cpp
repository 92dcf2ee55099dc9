/*
 * Turns parameter text and host values into bounded numbers, so that overlong digits, null text
 * and NaN all have a defined result.
 */
#include "frame/convert.h"

#include <cctype>
#include <cmath>
#include <limits>

std::int32_t parse_decimal(const char* text) {
    if (text == nullptr) return 0;
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    std::int64_t magnitude = 0;
    // One above the largest 32-bit value, so that -2147483648 is still reached once the sign is
    // applied.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    while (*text >= '0' && *text <= '9') {
        magnitude = magnitude * 10 + (*text++ - '0');
        // Capping after each digit keeps the 64-bit product from overflowing, however long the
        // string.
        if (magnitude > kLimit) magnitude = kLimit;
    }
    std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

double host_clamp(double value, double lowest, double highest) {
    if (std::isnan(value) || value < lowest) return lowest;
    return value > highest ? highest : value;
}
