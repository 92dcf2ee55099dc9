// Radios and navigation receivers. The radios hold their frequencies and codes (host BCD
// where the token is BCD); there are no ground stations, so the receivers show fixed values
// a scenario may set.
#pragma once

#include <array>

namespace host {

struct RadioState {
    double nav1_mhz = 110.50;
    double nav2_mhz = 113.90;
    double com1_mhz = 121.50;
    double com2_mhz = 118.10;
    double adf1_khz = 345.0;
    double adf2_khz = 410.0;
    std::array<int, 4> transponder{1, 2, 0, 0};
    double course1_deg = 0.0;
    double course2_deg = 0.0;

    double dme1_nm = 0.0;
    double dme2_nm = 0.0;
    double rmi1_bearing = 0.0;
    double rmi2_bearing = 0.0;
    double localizer_deviation = 0.0;
    double glideslope_deviation = 0.0;
    double nav_flag = 0.0;
    double glideslope_flag = 0.0;
    double to_from = 0.0;
    double adf_relative_bearing = 0.0;
    double adf2_radial = 0.0;
    double marker = 0.0;
    double gyro_failure = 0.0;
    double turn_flag = 0.0;
};

}  // namespace host
