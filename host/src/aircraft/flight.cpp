#include "host/aircraft.h"
#include "model_math.h"

namespace host {

namespace {

using namespace model;

constexpr double kAirspeedSettleSeconds = 10.0;

// The share of the engines' excess thrust left in the thinner air above 10000 ft, falling
// off faster above 30000 ft: the airspeed full thrust holds in level flight comes down about
// 37 kt by 30000 ft and 65 kt by 35000 ft.
double thrust_lapse(double altitude_ft) {
    if (!(altitude_ft > 10000.0)) return 1.0;
    double lapse = 1.0 - (altitude_ft - 10000.0) * 9.4e-6 - std::max(altitude_ft - 30000.0, 0.0) * 2.0e-5;
    return std::max(0.5, lapse);
}

double isa_temperature_c(double altitude_ft) { return std::max(15.0 - 1.98 * altitude_ft / 1000.0, -56.5); }

// Density ratio of the standard atmosphere (troposphere and the isothermal layer above).
double density_ratio(double altitude_ft) {
    double h = std::max(altitude_ft, -2000.0) * kMetresPerFoot;
    if (h <= 11000.0) return std::pow(1.0 - 2.25577e-5 * h, 4.2559);
    return 0.29708 * std::exp(-(h - 11000.0) / 6341.6);
}

// Velocity over the ground, m/s north and east: the true airspeed along the heading plus
// the wind, which does not move an aircraft on the ground.
void ground_velocity(const Aircraft& aircraft, double& north, double& east) {
    double heading = aircraft.heading_deg * kPi / 180.0;
    double wind_to = (aircraft.wind_dir_deg + 180.0) * kPi / 180.0;
    double tas = aircraft.tas_kt * kMetresPerNm / 3600.0;
    double wind = aircraft.on_ground ? 0.0 : aircraft.wind_speed_kt * kMetresPerNm / 3600.0;
    north = tas * std::cos(heading) + wind * std::cos(wind_to);
    east = tas * std::sin(heading) + wind * std::sin(wind_to);
}

}  // namespace

double normalise_360(double degrees) {
    if (!std::isfinite(degrees)) return 0.0;
    double result = std::fmod(degrees, 360.0);
    if (result < 0.0) result += 360.0;
    return result >= 360.0 ? 0.0 : result;
}

double indicated_altitude_ft(const Aircraft& aircraft) {
    return aircraft.altitude_ft + (aircraft.baro_inhg - 29.92) * 1000.0;
}

void update_derived(Aircraft& aircraft) {
    aircraft.heading_deg = normalise_360(aircraft.heading_deg);
    aircraft.oat_c = isa_temperature_c(aircraft.altitude_ft) + aircraft.isa_deviation_c;
    aircraft.tas_kt = std::max(aircraft.ias_kt, 0.0) / std::sqrt(density_ratio(aircraft.altitude_ft));
    double speed_of_sound_kt = 38.967854 * std::sqrt(std::max(aircraft.oat_c + 273.15, 1.0));
    aircraft.mach = aircraft.tas_kt / speed_of_sound_kt;
    aircraft.tat_c = (aircraft.oat_c + 273.15) * (1.0 + 0.2 * aircraft.mach * aircraft.mach) - 273.15;
    aircraft.terrain_m = ground_elevation_m(aircraft, aircraft.world.get(), aircraft.lat_deg, aircraft.lon_deg);
    double north = 0.0, east = 0.0;
    ground_velocity(aircraft, north, east);
    aircraft.ground_speed_mps = std::hypot(north, east);
}

void step_airspeed(Aircraft& aircraft, double dt) {
    constexpr double kMostKnotsPerSecond = 2.5;
    double dry_thrust = engine_thrust(aircraft);
    double water_thrust = water_injection_thrust(aircraft);
    double thrust = dry_thrust + water_thrust;
    // The thrust the water adds speeds the take-off roll and the climb-out up in proportion.
    double most_knots_per_second =
        water_thrust > 0.0 && dry_thrust > 0.1 ? kMostKnotsPerSecond * thrust / dry_thrust : kMostKnotsPerSecond;
    if (aircraft.on_ground) {
        double rolling = thrust > 0.55 && !aircraft.parking_brake ? 60.0 + 300.0 * (thrust - 0.55) : 0.0;
        aircraft.ias_kt = std::max(0.0, approach(aircraft.ias_kt, rolling, most_knots_per_second * dt));
        return;
    }
    double equilibrium = 110.0 + 280.0 * std::max(thrust - 0.3, 0.0) * thrust_lapse(aircraft.altitude_ft) -
                         aircraft.vs_fpm / 100.0 - aircraft.flaps / 16383.0 * 60.0 - aircraft.gear[0] / 16383.0 * 20.0 -
                         aircraft.spoiler_handle / 16383.0 * 40.0;
    // Airborne the speed settles the way drag against thrust makes it: the farther from where
    // it would settle, the faster it changes, up to what the thrust can do.
    double rate = clamp((equilibrium - aircraft.ias_kt) / kAirspeedSettleSeconds, -most_knots_per_second,
                        most_knots_per_second);
    aircraft.ias_kt = std::max(0.0, aircraft.ias_kt + rate * dt);
}

TurnAndClimb turn_and_climb(Aircraft& aircraft, double dt) {
    if (aircraft.on_ground) aircraft.bank_deg = 0.0;

    // heading from bank: positive bank (left wing down) turns left
    double tas_mps = std::max(aircraft.tas_kt * kMetresPerNm / 3600.0, 30.0);
    aircraft.turn_rate_dps = aircraft.on_ground ? 0.0 : -kGravity * std::tan(aircraft.bank_deg * kPi / 180.0) / tas_mps * 180.0 / kPi;
    aircraft.heading_deg = normalise_360(aircraft.heading_deg + aircraft.turn_rate_dps * dt);

    aircraft.altitude_ft += aircraft.vs_fpm * dt / 60.0;
    return {tas_mps};
}

void move_over_ground(Aircraft& aircraft, double dt, const TurnAndClimb& frame) {
    update_derived(aircraft);
    double north = 0.0, east = 0.0;
    ground_velocity(aircraft, north, east);
    aircraft.lat_deg = clamp(aircraft.lat_deg + north * dt / kMetresPerDegreeLat, -89.9, 89.9);
    aircraft.lon_deg += east * dt / (kMetresPerDegreeLat * std::max(std::cos(aircraft.lat_deg * kPi / 180.0), 0.01));
    if (aircraft.lon_deg > 180.0) aircraft.lon_deg -= 360.0;
    if (aircraft.lon_deg < -180.0) aircraft.lon_deg += 360.0;

    double ground_ft = ground_elevation_m(aircraft, aircraft.world.get(), aircraft.lat_deg, aircraft.lon_deg) / kMetresPerFoot;
    if (aircraft.altitude_ft <= ground_ft) {
        aircraft.altitude_ft = ground_ft;
        if (aircraft.vs_fpm < 0.0) aircraft.vs_fpm = 0.0;
        aircraft.on_ground = true;
    } else if (aircraft.on_ground && aircraft.vs_fpm > 0.0) {
        aircraft.on_ground = false;
    }
    if (aircraft.on_ground) aircraft.altitude_ft = ground_ft;

    // attitude for the instruments: pitch from the flight path (positive nose down)
    double path = std::atan2(aircraft.vs_fpm * kMetresPerFoot / 60.0, frame.turn_speed_mps) * 180.0 / kPi;
    aircraft.pitch_deg = aircraft.on_ground ? 0.0 : -(path + 2.5);
    update_derived(aircraft);
}

}  // namespace host
