#include "frame/convert.h"

#include <cctype>
#include <cmath>
#include <limits>

std::int32_t host_int(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kMax = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    constexpr double kMin = static_cast<double>(std::numeric_limits<std::int32_t>::min());
    if (value >= kMax) return std::numeric_limits<std::int32_t>::max();
    if (value <= kMin) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);  // in range: truncates toward zero
}

std::int32_t parse_decimal(const char* text) {
    if (text == nullptr) return 0;
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    std::int64_t magnitude = 0;
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    while (*text >= '0' && *text <= '9') {
        magnitude = magnitude * 10 + (*text++ - '0');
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
