// INS state at its load values, a fake host serving the tokens the INS reads, and helpers
// to place the aircraft and waypoints in degrees.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "navigation/ins.h"
#include "platform/sound.h"
#include "support/fake_host.h"
#include "systems/autopilot.h"
#include "systems/systems.h"

constexpr double LAT_UNITS = INS_LAT_UNITS_PER_DEGREE;
constexpr double LON_UNITS = INS_LON_UNITS_PER_DEGREE;
constexpr std::uint32_t KEY_HEADING_BUG_SET = 0x101fa;

// The INS and the autopilot as the module is loaded, with power on.
inline void reset_ins_state() {
    ins_state_reset();
    ins_computer_reset();
    autopilot_state_reset();
    ELEC_POWER = 1;
}

class InsTest : public ::testing::Test {
   protected:
    fake::Host host;

    void SetUp() override {
        reset_ins_state();
        host.token(753) = 1.0;   // INS on aircraft power
        host.token(341) = 15.0;  // outside air temperature
    }

    void place_aircraft(double lat_degrees, double lon_degrees) {
        host.token(71) = lat_degrees * LAT_UNITS;
        host.token(72) = lon_degrees * LON_UNITS;
    }
    static void set_waypoint(int i, double lat_degrees, double lon_degrees) {
        INS_WPT_LAT[i] = lat_degrees * LAT_UNITS;
        INS_WPT_LON[i] = lon_degrees * LON_UNITS;
    }
    // The active leg: from waypoint 1 to waypoint 2.
    static void set_leg(double from_lat, double from_lon, double to_lat, double to_lon) {
        set_waypoint(1, from_lat, from_lon);
        set_waypoint(2, to_lat, to_lon);
        INS_LEG_FROM = 1;
        INS_LEG_TO = 2;
    }
    // Aligned and navigating on the true position.
    void navigate_at(double lat_degrees, double lon_degrees) {
        place_aircraft(lat_degrees, lon_degrees);
        INS_MSU_MODE = INS_MODE_NAV;
        INS_NAV_STATE = 2;
        INS_ALIGN_STATUS = 0.2;
    }
    // One tick; the host tick counter advances by one, as it does at 18 frames a second.
    void tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            ins_stage();
            host.token(1) += 1.0;
        }
    }
    // Mach number for a true airspeed at the fake host's 15 degrees C.
    void fly(double tas_knots, double ground_speed_knots) {
        host.token(64) = tas_knots / std::sqrt(1517.0 * (15.0 + 273.16)) * 20480.0;
        host.token(832) = ground_speed_knots / 1.9438;
    }
};
