// The arithmetic the aircraft's systems share.
#pragma once

#include <algorithm>
#include <cmath>

namespace host::model {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMetresPerFoot = 0.3048;
constexpr double kMetresPerNm = 1852.0;
constexpr double kMetresPerDegreeLat = 111130.555555;
constexpr double kGravity = 9.80665;

inline double clamp(double value, double lowest, double highest) {
    if (!(value >= lowest)) return lowest;  // NaN lands low
    return value > highest ? highest : value;
}

// One step of at most `max_step` toward the target.
inline double approach(double value, double target, double max_step) {
    if (value < target) return std::min(value + max_step, target);
    return std::max(value - max_step, target);
}

// Signed difference target - value brought into -180..180.
inline double heading_error(double target, double value) {
    double error = std::fmod(target - value, 360.0);
    if (error > 180.0) error -= 360.0;
    if (error < -180.0) error += 360.0;
    return error;
}

}  // namespace host::model
