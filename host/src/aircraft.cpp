/*
 * Advances a simulated aircraft by one time step and sets it up from named presets. In a step the
 * engines give thrust and burn fuel, thrust sets the airspeed, the autopilot sets bank and
 * vertical speed, and these move heading, altitude and position over a terrain computed by
 * formula. The state lives in the Aircraft passed in. update_derived works out temperature, true
 * airspeed, Mach, terrain height and ground speed from it, so it has to run again after altitude,
 * airspeed, heading or position change.
 */
#include "host/aircraft.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace host {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMetresPerFoot = 0.3048;
constexpr double kMetresPerNm = 1852.0;
constexpr double kMetresPerDegreeLat = 111130.555555;
constexpr double kGravity = 9.80665;

double clamp(double value, double lowest, double highest) {
    // Written as a negated test because NaN fails both value < lowest and value > highest and
    // would otherwise pass through.
    if (!(value >= lowest)) return lowest;  // NaN lands low
    return value > highest ? highest : value;
}

// Never overshoots: 10 toward 12 with a step of 5 gives 12.
double approach(double value, double target, double max_step) {
    if (value < target) return std::min(value + max_step, target);
    return std::max(value - max_step, target);
}

// Signed difference target - value brought into -180..180.
double heading_error(double target, double value) {
    // fmod leaves the error between -360 and 360, so one correction is enough: target 10 from 350
    // gives -340, then 20, a right turn through north.
    double error = std::fmod(target - value, 360.0);
    if (error > 180.0) error -= 360.0;
    if (error < -180.0) error += 360.0;
    return error;
}

double isa_temperature_c(double altitude_ft) { return std::max(15.0 - 1.98 * altitude_ft / 1000.0, -56.5); }

// Density ratio of the standard atmosphere (troposphere and the isothermal layer above).
double density_ratio(double altitude_ft) {
    // Both formulas give about 0.297 at 11000 m, so the true airspeed does not jump where they
    // meet.
    double h = std::max(altitude_ft, -2000.0) * kMetresPerFoot;
    if (h <= 11000.0) return std::pow(1.0 - 2.25577e-5 * h, 4.2559);
    return 0.29708 * std::exp(-(h - 11000.0) / 6341.6);
}

// Power asked of the engine by its thrust lever, 0 to 1; reverse thrust asks for power too.
double lever_power(const Engine& engine) {
    // Only one of the two terms is above zero: a throttle of 16383 gives power 1, one of -4096
    // gives 0.6.
    double lever = std::max(engine.throttle, 0.0) / 16383.0;
    double reverse = engine.throttle < 0.0 ? -engine.throttle / 4096.0 : 0.0;
    return clamp(std::max(lever, 0.6 * reverse), 0.0, 1.0);
}

// Where a burning engine settles for a lever power.
double running_n2_pct(double power) { return 60.0 + 40.0 * power; }
double running_egt_c(double power) { return 380.0 + 270.0 * power; }
double running_fuel_flow_pph(double power) { return 900.0 + 8100.0 * std::pow(power, 1.5); }
double n1_from_n2(double n2_pct) { return std::max(0.0, (n2_pct - 20.0) * 1.25); }

// The engine burning and settled at its lever.
void settle_running(Engine& engine) {
    // Reads the lever, so the throttle must be set before the call. The values are those
    // step_engine moves toward, so the next step leaves them steady.
    double power = lever_power(engine);
    engine.combustion = true;
    engine.n2_pct = running_n2_pct(power);
    engine.n1_pct = n1_from_n2(engine.n2_pct);
    engine.egt_c = running_egt_c(power);
    engine.fuel_flow_pph = running_fuel_flow_pph(power);
}

void step_engine(Engine& engine, double dt, double oat_c) {
    double power = lever_power(engine);
    // Between mixtures of 1000 and 12000 nothing changes: a burning engine burns on and a stopped
    // one stays out.
    if (engine.combustion && engine.mixture < 1000.0) engine.combustion = false;
    if (!engine.combustion && engine.mixture > 12000.0 && engine.n2_pct >= 10.0) engine.combustion = true;

    if (engine.combustion) {
        // Closes dt/3 of the gap, a tenth for a 0.3 s step; the cap at 1 stops a long step from
        // overshooting.
        engine.n2_pct += (running_n2_pct(power) - engine.n2_pct) * std::min(1.0, dt / 3.0);
        engine.egt_c += (running_egt_c(power) - engine.egt_c) * std::min(1.0, dt / 4.0);
        engine.fuel_flow_pph = running_fuel_flow_pph(power);
    } else {
        // The starter alone holds 25 % N2, enough to pass the 10 % needed for lighting, which it
        // reaches from rest in 4 s.
        double target = engine.starter ? 25.0 : 0.0;
        double rate = engine.starter ? 2.5 : 3.0;
        engine.n2_pct = approach(engine.n2_pct, target, rate * dt);
        engine.egt_c += (oat_c - engine.egt_c) * std::min(1.0, dt / 20.0);
        engine.fuel_flow_pph = 0.0;
    }
    engine.n1_pct = n1_from_n2(engine.n2_pct);
}

// Velocity over the ground, m/s north and east: the true airspeed along the heading plus
// the wind, which does not move an aircraft on the ground.
void ground_velocity(const Aircraft& aircraft, double& north, double& east) {
    double heading = aircraft.heading_deg * kPi / 180.0;
    // The wind direction is where it blows from, hence the half turn: wind from 270 pushes east.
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
    // A tiny negative remainder plus 360 can round to exactly 360, which must become 0 to keep the
    // result below 360.
    return result >= 360.0 ? 0.0 : result;
}

double terrain_elevation_m(double lat_deg, double lon_deg) {
    double lat = lat_deg * kPi / 180.0;
    double lon = lon_deg * kPi / 180.0;
    // The waves sum to at most 680 m, and troughs below zero are cut off at 0 further down.
    double hills = 260.0 + 220.0 * std::sin(lat * 37.0) * std::cos(lon * 29.0) + 140.0 * std::sin((lat + lon) * 83.0) +
                   60.0 * std::cos(lat * 211.0 - lon * 173.0);
    return std::isfinite(hills) ? std::max(hills, 0.0) : 0.0;
}

double indicated_altitude_ft(const Aircraft& aircraft) {
    // A setting of 30.12 reads 200 ft above the true altitude.
    return aircraft.altitude_ft + (aircraft.baro_inhg - 29.92) * 1000.0;
}

double electrical_power(const Aircraft& aircraft) {
    if (aircraft.battery_master) return 1.0;
    for (const Engine& engine : aircraft.engines)
        if (engine.combustion) return 1.0;
    return 0.0;
}

void update_derived(Aircraft& aircraft) {
    aircraft.heading_deg = normalise_360(aircraft.heading_deg);
    aircraft.oat_c = isa_temperature_c(aircraft.altitude_ft) + aircraft.isa_deviation_c;
    // Thinner air raises true airspeed over indicated: 250 kt at 30000 ft becomes about 409 kt.
    // Mach and ground speed below depend on this value.
    aircraft.tas_kt = std::max(aircraft.ias_kt, 0.0) / std::sqrt(density_ratio(aircraft.altitude_ft));
    double speed_of_sound_kt = 38.967854 * std::sqrt(std::max(aircraft.oat_c + 273.15, 1.0));
    aircraft.mach = aircraft.tas_kt / speed_of_sound_kt;
    aircraft.terrain_m = terrain_elevation_m(aircraft.lat_deg, aircraft.lon_deg);
    double north = 0.0, east = 0.0;
    ground_velocity(aircraft, north, east);
    aircraft.ground_speed_mps = std::hypot(north, east);
}

// Replaces the whole aircraft, frame count and simulated time included, and keeps only
// time_of_day_start. An unknown name returns false and leaves the aircraft as it was.
bool apply_preset(Aircraft& aircraft, const char* name) {
    Aircraft fresh;
    fresh.time_of_day_start = aircraft.time_of_day_start;
    if (std::strcmp(name, "cruise") == 0) {
        fresh.on_ground = false;
        fresh.battery_master = true;
        fresh.avionics_master = true;
        fresh.generator_switch = true;
        fresh.nav_lights = true;
        fresh.beacon = true;
        for (Engine& engine : fresh.engines) {
            engine.throttle = 11000.0;
            engine.mixture = 16384.0;
            // Needs the throttle set above: 11000 is a power of about 0.67 and settles at about 87
            // % N2.
            settle_running(engine);
        }
    } else if (std::strcmp(name, "ground") == 0 || std::strcmp(name, "cold") == 0) {
        bool running = std::strcmp(name, "ground") == 0;
        fresh.on_ground = true;
        fresh.ias_kt = 0.0;
        fresh.wind_speed_kt = 5.0;
        fresh.parking_brake = true;
        fresh.gear_down_handle = true;
        fresh.gear = {16383.0, 16383.0, 16383.0};
        fresh.battery_master = running;
        fresh.avionics_master = running;
        fresh.generator_switch = running;
        for (Engine& engine : fresh.engines) {
            engine.mixture = running ? 16384.0 : 0.0;
            if (running) settle_running(engine);  // at idle
        }
        // Puts the aircraft on the terrain at the preset's own position, not where the old
        // aircraft stood.
        fresh.altitude_ft = terrain_elevation_m(fresh.lat_deg, fresh.lon_deg) / kMetresPerFoot;
    } else {
        return false;
    }
    aircraft = fresh;
    update_derived(aircraft);
    return true;
}

void step(Aircraft& aircraft, double dt) {
    aircraft.frames += 1;
    // The negated test also catches a NaN dt. The frame still counts and derived values still
    // follow outside changes, but no time passes.
    if (aircraft.paused || !(dt > 0.0)) {
        update_derived(aircraft);
        return;
    }
    aircraft.sim_seconds += dt;
    Autopilot& ap = aircraft.autopilot;

    // engines and fuel
    double thrust = 0.0;
    double burn_lb = 0.0;
    for (Engine& engine : aircraft.engines) {
        step_engine(engine, dt, aircraft.oat_c);
        thrust += engine.combustion ? engine.n1_pct / 100.0 : 0.0;
        if (engine.throttle < 0.0 && engine.combustion) thrust -= 0.8 * engine.n1_pct / 100.0;
        burn_lb += engine.fuel_flow_pph * dt / 3600.0;
    }
    thrust /= kEngines;
    double total = aircraft.fuel_gallons[0] + aircraft.fuel_gallons[1] + aircraft.fuel_gallons[2];
    if (total > 0.0 && aircraft.fuel_lb_per_gallon > 0.0) {
        // Capped at what is left. Each tank gives in proportion to its content: from 100, 50 and
        // 50 gallons, 4 burnt take 2, 1 and 1.
        double gallons = std::min(burn_lb / aircraft.fuel_lb_per_gallon, total);
        for (double& tank : aircraft.fuel_gallons) tank = std::max(0.0, tank - gallons * tank / total);
    }

    // controls that travel
    aircraft.flaps = approach(aircraft.flaps, clamp(aircraft.flap_handle, 0.0, 16383.0), 16383.0 / 20.0 * dt);
    for (double& leg : aircraft.gear)
        leg = approach(leg, aircraft.gear_down_handle ? 16383.0 : 0.0, 16383.0 / 8.0 * dt);

    // airspeed: thrust against drag, flaps, gear, speed brake and climb
    double equilibrium = 0.0;
    if (aircraft.on_ground) {
        // Idle N1 of 50 % stays below the 0.55 threshold, so an idling aircraft does not roll;
        // full thrust heads for 195 kt.
        equilibrium = thrust > 0.55 ? 60.0 + 300.0 * (thrust - 0.55) : 0.0;
        if (aircraft.parking_brake) equilibrium = 0.0;
    } else {
        // Clean and level at full thrust this gives 306 kt; a climb of 1000 ft/min costs 10 kt,
        // and a descent adds speed.
        equilibrium = 110.0 + 280.0 * std::max(thrust - 0.3, 0.0) - aircraft.vs_fpm / 100.0 -
                      aircraft.flaps / 16383.0 * 60.0 - aircraft.gear[0] / 16383.0 * 20.0 -
                      aircraft.spoiler_handle / 16383.0 * 40.0;
    }
    aircraft.ias_kt = std::max(0.0, approach(aircraft.ias_kt, equilibrium, 2.5 * dt));

    // autopilot: bank toward the heading bug, or by the roll commands
    double magnetic = normalise_360(aircraft.heading_deg - aircraft.magnetic_variation_deg);
    if (ap.master && !aircraft.on_ground) {
        if (ap.heading_hold) {
            // Asks for two degrees of bank per degree of error, up to 25. The sign flips because
            // positive bank turns left: a bug 10 degrees to the right asks for -20.
            double desired = -clamp(heading_error(ap.heading_bug, magnetic) * 2.0, -25.0, 25.0);
            aircraft.bank_deg = approach(aircraft.bank_deg, desired, 5.0 * dt);
        } else if (ap.roll_command != 0) {
            aircraft.bank_deg = clamp(aircraft.bank_deg + ap.roll_command * 5.0 * dt, -35.0, 35.0);
        } else if (ap.wing_leveler) {
            aircraft.bank_deg = approach(aircraft.bank_deg, 0.0, 5.0 * dt);
        }
        if (ap.vs_hold || ap.altitude_hold) {
            double error = ap.altitude_target_ft - aircraft.altitude_ft;
            // the held vertical speed; at 0 and near the target, hold the target itself
            double wanted = ap.vs_target_fpm;
            // 100 ft below the target asks for 200 ft/min. Farther off than 200 ft, a held speed
            // of 0 stays 0.
            if (wanted == 0.0 && std::fabs(error) < 200.0) wanted = clamp(error * 2.0, -1000.0, 1000.0);
            aircraft.vs_fpm = approach(aircraft.vs_fpm, wanted, 1000.0 * dt);
        }
    }
    if (aircraft.on_ground) aircraft.bank_deg = 0.0;

    // heading from bank: positive bank (left wing down) turns left
    double tas_mps = std::max(aircraft.tas_kt * kMetresPerNm / 3600.0, 30.0);
    // Coordinated turn rate, g times tan(bank) over speed: 25 degrees at 200 m/s turns about 1.3
    // degrees a second. The 30 m/s floor on the speed keeps the division bounded.
    aircraft.turn_rate_dps = aircraft.on_ground ? 0.0 : -kGravity * std::tan(aircraft.bank_deg * kPi / 180.0) / tas_mps * 180.0 / kPi;
    aircraft.heading_deg = normalise_360(aircraft.heading_deg + aircraft.turn_rate_dps * dt);

    // altitude from vertical speed; levelling at the autopilot's target altitude
    double before = aircraft.altitude_ft;
    aircraft.altitude_ft += aircraft.vs_fpm * dt / 60.0;
    if (ap.master && !aircraft.on_ground && (ap.vs_hold || ap.altitude_hold) && ap.vs_target_fpm != 0.0) {
        double target = ap.altitude_target_ft;
        // Compares the altitude before and after the move, so a step from 9990 to 10005 ft still
        // catches a target of 10000.
        bool crossed = (aircraft.vs_fpm > 0.0 && before < target && aircraft.altitude_ft >= target) ||
                       (aircraft.vs_fpm < 0.0 && before > target && aircraft.altitude_ft <= target);
        if (crossed) {  // level off at the target; the held vertical speed goes back to 0
            aircraft.altitude_ft = target;
            aircraft.vs_fpm = 0.0;
            ap.vs_target_fpm = 0.0;
        }
    }

    // position from the ground vector
    update_derived(aircraft);
    double north = 0.0, east = 0.0;
    // Computed again because update_derived stores only the speed, not its north and east parts.
    ground_velocity(aircraft, north, east);
    aircraft.lat_deg = clamp(aircraft.lat_deg + north * dt / kMetresPerDegreeLat, -89.9, 89.9);
    // A degree of longitude shrinks with the cosine of latitude, to half at 60 degrees; the 0.01
    // floor limits the jump near the poles.
    aircraft.lon_deg += east * dt / (kMetresPerDegreeLat * std::max(std::cos(aircraft.lat_deg * kPi / 180.0), 0.01));
    if (aircraft.lon_deg > 180.0) aircraft.lon_deg -= 360.0;
    if (aircraft.lon_deg < -180.0) aircraft.lon_deg += 360.0;

    // the ground
    double ground_ft = terrain_elevation_m(aircraft.lat_deg, aircraft.lon_deg) / kMetresPerFoot;
    if (aircraft.altitude_ft <= ground_ft) {
        aircraft.altitude_ft = ground_ft;
        // Only a sink is stopped; a climb survives contact so that the aircraft can lift off.
        if (aircraft.vs_fpm < 0.0) aircraft.vs_fpm = 0.0;
        aircraft.on_ground = true;
    } else if (aircraft.on_ground && aircraft.vs_fpm > 0.0) {
        aircraft.on_ground = false;
    }
    // Follows the terrain down as well as up while the aircraft rolls.
    if (aircraft.on_ground) aircraft.altitude_ft = ground_ft;

    // attitude for the instruments: pitch from the flight path (positive nose down)
    double path = std::atan2(aircraft.vs_fpm * kMetresPerFoot / 60.0, tas_mps) * 180.0 / kPi;
    // Level flight shows 2.5 degrees nose up, stored as -2.5.
    aircraft.pitch_deg = aircraft.on_ground ? 0.0 : -(path + 2.5);
    // Touchdown or lift-off above may have changed the altitude and whether the wind counts.
    update_derived(aircraft);
}

}  // namespace host
