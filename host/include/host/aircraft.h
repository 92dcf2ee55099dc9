// The aircraft the emulated simulator flies: the least model that closes the loops the
// gauge module relies on. Position integrates from heading, airspeed and wind; altitude
// from vertical speed; the autopilot turns to the heading bug, holds the vertical speed and
// levels at the target altitude; engines start, light and spool from the starter and the
// mixture; switches and lights hold what their key events set. Everything is a plain
// function of the state and the time step: no wall clock, no randomness.
#pragma once

#include <array>
#include <cstdint>

namespace host {

constexpr int kEngines = 4;

struct Engine {
    double throttle = 0.0;    // -4096 (full reverse) .. 16383
    double mixture = 0.0;     // 0 lean cut-off .. 16384 full rich
    bool combustion = false;  // burning fuel
    bool starter = false;     // the host's own starter runs
    double n2_pct = 0.0;
    double n1_pct = 0.0;
    double egt_c = 15.0;
    double fuel_flow_pph = 0.0;
    double augmentation = 0.0;  // water injection, 0 or 1
};

struct Autopilot {
    bool master = false;
    bool heading_hold = false;
    bool nav_hold = false;
    bool approach_hold = false;
    bool nav_gps = false;  // navigation source switched away from the radios
    bool yaw_damper = false;
    bool vs_hold = false;
    bool altitude_hold = false;
    bool wing_leveler = false;
    bool attitude_hold = false;
    double bank_hold_mode = 0.0;  // the last value of the bank-hold event
    double heading_bug = 0.0;     // degrees magnetic, 0..360
    double vs_target_fpm = 0.0;
    double altitude_target_ft = 0.0;
    int roll_command = 0;  // +1 toward larger bank, -1 toward smaller, 0 neutral
};

struct Aircraft {
    // time
    std::uint64_t frames = 0;          // host tick count (18 per simulated second)
    double sim_seconds = 0.0;          // simulated time since the flight began
    double time_of_day_start = 43200;  // seconds after midnight when the flight began
    double simulation_rate = 1.0;

    // position and motion
    double lat_deg = 47.0;
    double lon_deg = 8.0;
    double altitude_ft = 10000.0;  // true altitude above sea level
    double vs_fpm = 0.0;
    double heading_deg = 90.0;  // true heading, 0..360
    double bank_deg = 0.0;      // positive left wing down
    double pitch_deg = 0.0;     // positive nose down
    double ias_kt = 250.0;
    double magnetic_variation_deg = 0.0;  // subtracted from a true heading gives magnetic
    double wind_dir_deg = 270.0;          // direction the wind blows from
    double wind_speed_kt = 20.0;
    double isa_deviation_c = 0.0;
    double baro_inhg = 29.92;
    bool on_ground = false;
    bool paused = false;

    // derived each step from the above
    double tas_kt = 0.0;
    double mach = 0.0;
    double oat_c = 15.0;
    double ground_speed_mps = 0.0;
    double terrain_m = 0.0;
    double turn_rate_dps = 0.0;

    std::array<Engine, kEngines> engines{};
    std::array<double, 3> fuel_gallons{3000.0, 3000.0, 2000.0};  // tokens 303, 304, 305
    double fuel_lb_per_gallon = 6.7;

    // controls
    double flap_handle = 0.0;    // 0..16383
    double flaps = 0.0;          // 0..16383, follows the handle
    double spoiler_handle = 0.0; // 0..16383
    bool spoilers_armed = false;
    bool gear_down_handle = false;
    std::array<double, 3> gear{0.0, 0.0, 0.0};  // 0 up .. 16383 down and locked
    bool parking_brake = false;
    double trim = 0.0;

    // switches and lights
    bool panel_lights = false;
    bool pitot_heat = false;
    bool landing_lights = false;
    bool landing_lights_extended = false;
    bool smoke = false;
    bool beacon = false;
    bool taxi_lights = false;
    bool nav_lights = false;
    bool wing_lights = false;
    bool battery_master = false;   // token 364
    bool avionics_master = false;  // token 363
    bool generator_switch = false; // token 740
    bool ejectors = false;
    double units = 0.0;  // 2 metric

    // radios (host BCD where the token is BCD)
    double nav1_mhz = 110.50;
    double nav2_mhz = 113.90;
    double com1_mhz = 121.50;
    double com2_mhz = 118.10;
    double adf1_khz = 345.0;
    double adf2_khz = 410.0;
    std::array<int, 4> transponder{1, 2, 0, 0};
    double course1_deg = 0.0;
    double course2_deg = 0.0;

    // navigation receivers (no ground stations: fixed values a scenario may set)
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

    Autopilot autopilot{};
};

// Ground elevation, metres, of the emulated world: smooth hills, never below sea level.
double terrain_elevation_m(double lat_deg, double lon_deg);

// A ready-to-fly state: "cruise" (airborne, engines running, power on), "ground" (on the
// ground, engines running, parking brake set) or "cold" (on the ground, everything off).
// Returns false for an unknown name.
bool apply_preset(Aircraft& aircraft, const char* name);

// Recomputes the derived quantities (true airspeed, Mach, temperature, terrain, ground
// speed) from the state; step() calls it, and so must whoever changes the state directly.
void update_derived(Aircraft& aircraft);

// Advances the model by `dt` simulated seconds and counts one host frame.
void step(Aircraft& aircraft, double dt);

// Indicated altitude (feet) for the altimeter setting, and the ISA helpers the token
// table shares.
double indicated_altitude_ft(const Aircraft& aircraft);
double electrical_power(const Aircraft& aircraft);  // 1 with the battery master or an engine running
double normalise_360(double degrees);

}  // namespace host
