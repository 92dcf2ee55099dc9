// Radios and navigation receivers. The radios hold their frequencies and codes (host BCD
// where the token is BCD); the receivers hear the stations of the radio world that the
// radios are tuned to and that are in range, and show no signal otherwise.
#pragma once

#include <array>
#include <memory>

#include "host/radio_world.h"

namespace host {

struct Aircraft;

// What the receivers show without a signal: no DME reply, the bearing pointers parked at
// 3 o'clock (90 degrees relative), the flags in view.
constexpr double kNoDme = -1.0;
constexpr double kParkedBearing = 90.0;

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

    // The ground stations; shared by the copies of the aircraft, null for an empty world.
    std::shared_ptr<const RadioWorld> world;

    // Computed by step_radios from the world and the aircraft's position.
    double dme1_nm = kNoDme;
    double dme2_nm = kNoDme;
    double rmi1_bearing = kParkedBearing;  // NAV 1's VOR, degrees relative to the heading
    double rmi2_bearing = kParkedBearing;  // NAV 2's VOR
    double localizer_deviation = 0.0;      // NAV 1 needle, -127..127, positive: the course lies right
    double glideslope_deviation = 0.0;     // NAV 1 glideslope, -127..127, negative below it
    double nav_flag = 1.0;                 // 1: NAV 1 hears no usable course
    double glideslope_flag = 0.0;          // 1 with a glideslope signal
    double glideslope_angle_deg = 3.0;     // of the glideslope heard
    double to_from = 0.0;                  // NAV 1's VOR: 1 TO, -1 FROM, 0 none
    double adf_relative_bearing = kParkedBearing;
    double adf2_radial = kParkedBearing;   // ADF 2's bearing relative to the heading
    double marker = 0.0;                   // 0 none, 1 outer, 2 middle, 3 inner
    double gyro_failure = 0.0;
    double turn_flag = 0.0;
};

// The receivers from the frame's final position, heading and altitude.
void step_radios(Aircraft& aircraft);

}  // namespace host
