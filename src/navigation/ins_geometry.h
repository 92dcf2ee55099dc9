// Great-circle geometry of the INS: units, angles, distance and bearing.
#pragma once

#include <cmath>

#include "navigation/ins.h"

namespace ins_geometry {

constexpr double PI = 3.1415927;
constexpr double DEG_TO_RAD = 0.01745329277777778;
constexpr double RAD_TO_DEG = 57.29577866666166;
constexpr double NM_PER_RAD = 3453.674946469031;
// The error vector counts nautical miles as arc-minutes.
constexpr double ERROR_RAD_PER_NM = 0.00029088821296296296;
constexpr double ERROR_NM_PER_RAD = 3437.7467199996995;
constexpr double LAT_UNITS_PER_RAD = 6367311.714182427;
constexpr double LON_UNITS_PER_RAD = 44798142674573.95;

inline double lat_radians(double lat) { return lat * PI / 20003499.9999; }
inline double lon_radians(double lon) { return lon * PI / 140737518000000.0; }

// [0, 360); a value that is not finite gives 0.
inline double normalise_360(double degrees) {
    if (!std::isfinite(degrees)) return 0.0;
    double result = std::fmod(degrees, 360.0);
    if (result < 0.0) result += 360.0;
    if (result >= 360.0) result -= 360.0;
    return result;
}

// (-180, 180]; a value that is not finite gives 0.
inline double normalise_180(double degrees) {
    double result = normalise_360(degrees);
    if (result > 180.0) result -= 360.0;
    return result;
}

// Clamped into [-1, 1]; NaN gives 0. Guards every asin and acos argument.
inline double unit_range(double value) {
    if (!(value >= -1.0)) return value < -1.0 ? -1.0 : 0.0;
    return value > 1.0 ? 1.0 : value;
}

// A longitude difference brought into [-PI, PI]. With PI = 3.1415927 a full turn is not
// quite 2 pi radians to the trigonometric functions, so a difference between an east-positive
// 0..360 longitude and a signed one is reduced before it meets sin or cos.
inline double longitude_difference(double lon2, double lon1) { return std::remainder(lon2 - lon1, 2.0 * PI); }

inline double central_angle(double lat1, double lon1, double lat2, double lon2) {
    double dlon = longitude_difference(lon2, lon1);
    double c = std::cos(lat1 - lat2) - (1.0 - std::cos(dlon)) * std::cos(lat1) * std::cos(lat2);
    return std::acos(unit_range(c));
}

struct BearingComponents {
    double y;
    double x;
};

// The two atan2 arguments of the initial bearing from point 1 to point 2, radians in;
// `nudge` replaces y by 0.001 when both are exactly 0 (coincident points).
inline BearingComponents bearing_components(double lat1, double lon1, double lat2, double lon2, bool nudge) {
    double dlon = longitude_difference(lon2, lon1);
    BearingComponents c;
    c.y = std::sin(dlon) * std::cos(lat2);
    c.x = std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(dlon);
    if (nudge && c.y == 0.0 && c.x == 0.0) c.y = 0.001;
    return c;
}

inline double bearing_degrees(BearingComponents c) { return std::atan2(c.y, c.x) * RAD_TO_DEG; }

}  // namespace ins_geometry
