// Flight and air data: position, motion and attitude, the standard atmosphere with its
// deviation, the wind, the terrain below, and the quantities derived from them.
#pragma once

namespace host {

struct Aircraft;

struct FlightState {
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

    // derived from the above by update_derived
    double tas_kt = 0.0;
    double mach = 0.0;
    double oat_c = 15.0;
    double tat_c = 15.0;  // total air temperature: the outside air warmed by its stop at the probe
    double ground_speed_mps = 0.0;
    double terrain_m = 0.0;
    double turn_rate_dps = 0.0;
};

// Recomputes the derived quantities (true airspeed, Mach, temperatures, terrain, ground
// speed) from the state; step() calls it, and so must whoever changes the state directly.
void update_derived(Aircraft& aircraft);

// Indicated altitude (feet) for the altimeter setting.
double indicated_altitude_ft(const Aircraft& aircraft);

double normalise_360(double degrees);

// The frame's flight, in the stages the aircraft runs them in (aircraft.cpp).
// The airspeed settles toward what the thrust holds against drag, flaps, gear, speed brake
// and climb.
void step_airspeed(Aircraft& aircraft, double dt);

// What the turn and climb of a frame hand to the stages after them.
struct TurnAndClimb {
    double turn_speed_mps;  // the true airspeed the turn used, at least 30 m/s
};
// Heading from bank, altitude from vertical speed.
TurnAndClimb turn_and_climb(Aircraft& aircraft, double dt);
// Position from the ground vector, the ground contact and the pitch of the flight path.
void move_over_ground(Aircraft& aircraft, double dt, const TurnAndClimb& frame);

}  // namespace host
