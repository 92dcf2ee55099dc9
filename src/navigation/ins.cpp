// The INS block of the systems tick.
#include "navigation/ins.h"

#include <cmath>
#include <cstdint>

#include "frame/convert.h"
#include "frame/reset.h"
#include "navigation/ins_geometry.h"
#include "navigation/ins_internal.h"
#include "platform/host_tokens.h"
#include "platform/panels.h"
#include "platform/sound.h"
#include "systems/autopilot.h"
#include "systems/systems.h"

using namespace ins_geometry;

namespace {

// ins_read refreshes one of these and returns it. Code that takes .value relies on an earlier
// ins_read in the tick, as heading_wind_and_track does with the wind speed wind_correction has
// read.
MODULE_VAR tick_count = {TOKEN_TICKS, 0, 0.0};
MODULE_VAR dme_distance = {TOKEN_DME1_DISTANCE, 0, 0.0};
MODULE_VAR localizer_deviation = {TOKEN_LOCALIZER_DEVIATION, 0, 0.0};
MODULE_VAR glideslope_flag = {TOKEN_GLIDESLOPE_FLAG, 0, 0.0};
MODULE_VAR mach = {TOKEN_MACH, 0, 0.0};
MODULE_VAR magnetic_variation = {TOKEN_MAGNETIC_VARIATION, 0, 0.0};
MODULE_VAR magnetic_heading = {TOKEN_MAGNETIC_HEADING, 0, 0.0};
MODULE_VAR true_heading = {TOKEN_TRUE_HEADING, 0, 0.0};
MODULE_VAR ap_nav_hold = {TOKEN_AP_NAV_HOLD, 0, 0.0};
MODULE_VAR ap_heading_bug = {TOKEN_AP_HEADING_BUG, 0, 0.0};
MODULE_VAR ap_approach_hold = {TOKEN_AP_APPROACH_HOLD, 0, 0.0};
MODULE_VAR outside_temperature = {TOKEN_OUTSIDE_AIR_TEMPERATURE, 0, 0.0};
MODULE_VAR wind_speed = {TOKEN_WIND_SPEED, 0, 0.0};
MODULE_VAR wind_direction = {TOKEN_WIND_DIRECTION, 0, 0.0};
MODULE_VAR course_angle = {TOKEN_COURSE_ANGLE, 0, 0.0};
MODULE_VAR aircraft_motion = {TOKEN_AIRCRAFT_MOTION, 0, 0.0};
MODULE_VAR clock_seconds = {TOKEN_TIME_OF_DAY, 0, 0.0};
MODULE_VAR ins_power = {TOKEN_INS_POWER, 0, 0.0};
MODULE_VAR ground_velocity = {TOKEN_GROUND_VELOCITY, 0, 0.0};
MODULE_VAR gps_navigation = {TOKEN_GPS_NAVIGATION, 0, 0.0};

double simulation_rate;
bool skip_latch;
std::int32_t accel_last_second;
double accel_previous_gs;

// A NaN, infinite or negative result keeps the previous rate. Zero is accepted and halts the
// alignment decay.
void read_simulation_rate() {
    double rate = execute_calculator_code(CALC_SIMULATION_RATE);
    if (std::isfinite(rate) && rate >= 0.0) simulation_rate = rate;
}

struct Radians {
    double lat;
    double lon;
};

Radians radians(InsPosition p) { return {lat_radians(p.lat), lon_radians(p.lon)}; }

double distance(Radians a, Radians b) { return central_angle(a.lat, a.lon, b.lat, b.lon) * NM_PER_RAD; }

BearingComponents components(Radians a, Radians b, bool nudge = true) {
    return bearing_components(a.lat, a.lon, b.lat, b.lon, nudge);
}

// Wind angle ratio of the drift and the wind correction; no ratio exists at a ground
// speed of exactly 0, where both are taken as 0.
double wind_angle(double relative_degrees, double wind_knots) {
    if (INS_GS == 0.0) return 0.0;
    // A 50-knot wind at 90 degrees and a ground speed of 500 give w = 0.1 and a result of about
    // -5.7 degrees. Wind above the ground speed can push w past 1, where asin has no result, hence
    // unit_range.
    double w = std::sin(relative_degrees * DEG_TO_RAD) * wind_knots / INS_GS;
    return -std::asin(unit_range(w)) * RAD_TO_DEG;
}

// Alignment runs while the aircraft stands still in ALIGN, and goes on in NAV once the status is
// below 6. Movement in ALIGN, or any mode other than these two, starts it over at 10; NAV with a
// status of 6 or more leaves it frozen.
void align() {
    bool aligning = INS_MSU_MODE == INS_MODE_ALIGN || (INS_MSU_MODE == INS_MODE_NAV && INS_ALIGN_STATUS < 6.0);
    if (aligning && std::fabs(aircraft_motion.value) < 1.0) {
        InsPosition aircraft = ins_aircraft_position();
        double d0 = ins_distance_nm(aircraft, ins_waypoint(0));
        bool misplaced = d0 > 3.0 || std::fabs(aircraft.lat / INS_LAT_UNITS_PER_DEGREE) > 80.0;
        // A waypoint 0 more than 3 nm away, or a latitude beyond 80 degrees, does not stop the
        // early decay: the status stalls once it is below 7, and the codes are raised instead.
        if (misplaced && INS_ALIGN_STATUS < 7.0 && INS_MSU_MODE == INS_MODE_ALIGN) {
            INS_MALF_CODE = 4;
            INS_ACTION_CODE = 45;
        } else {
            // Removes a fraction of what is left, so the decay is exponential: at 1.5e-05 and rate
            // 1, going from 10 to 6 takes ln(10/6) / 1.5e-05, about 34,000 ticks.
            INS_ALIGN_STATUS -= INS_ALIGN_RATE * simulation_rate * INS_ALIGN_STATUS;
        }
        if (INS_ALIGN_STATUS < 0.2) INS_ALIGN_STATUS = 0.2;
        // Passing 9 starts the battery test. At the normal rate a step here is about 0.000135, so
        // the length is reloaded for some 300 ticks before the countdown begins.
        if (INS_ALIGN_STATUS > 8.97 && INS_ALIGN_STATUS < 9.01)
            INS_BAT_TEST_LEFT = INS_BAT_TEST_LENGTH;
        else if (INS_BAT_TEST_LEFT > 0.0)
            INS_BAT_TEST_LEFT -= simulation_rate;
    } else if (INS_MSU_MODE != INS_MODE_NAV) {
        INS_NAV_STATE = 0;
        INS_ALIGN_STATUS = 10.0;
        INS_BAT_TEST_LEFT = 0.0;
    }
}

// Bearings from the to-waypoint back to the from-waypoint and to the present position,
// degrees as atan2 gives them: the to-waypoint lies behind when they differ by more than 90.
struct LegBearings {
    double to_from;
    double to_present;
};

LegBearings leg_geometry() {
    Radians p = radians({ins_present_lat(), ins_present_lon()});
    Radians from = radians(ins_waypoint(INS_LEG_FROM));
    Radians to = radians(ins_waypoint(INS_LEG_TO));

    INS_BRG_TO = normalise_360(bearing_degrees(components(p, to, false)));
    BearingComponents leg = components(from, to);
    double theta = std::atan2(leg.y, leg.x);
    // The raw components: standing on the from-waypoint itself is no cross track at all.
    BearingComponents off = components(from, p, false);
    // desired_track depends on this sign: with a positive cross track the bearing to the waypoint
    // lies clockwise of the desired track.
    INS_XTK =
        INS_NAV_STATE > 0 ? std::asin(unit_range(std::sin(theta) * off.x - std::cos(theta) * off.y)) * NM_PER_RAD : 0.0;
    INS_DIST_TO_WPT = distance(p, to);
    // During a leg change this is the length of the proposed leg, so waypoint_switching must not
    // switch on it then.
    INS_DIST = INS_LEG_CHANGE != 0 ? distance(radians(ins_waypoint(INS_NEW_FROM)), radians(ins_waypoint(INS_NEW_TO)))
                                   : INS_DIST_TO_WPT;
    LegBearings bearings = {bearing_degrees(components(to, from)), bearing_degrees(components(to, p))};

    double kelvin = outside_temperature.value + 273.16;
    // The root is the speed of sound in knots, about 661 at 288.16 K, and a mach.value of 20480
    // counts as Mach 1. A temperature at or below absolute zero gives 0 instead of NaN.
    INS_TAS = std::sqrt(kelvin > 0.0 ? 1517.0 * kelvin : 0.0) * mach.value / 20480.0;
    INS_GS = INS_NAV_STATE > 0 ? ground_velocity.value * 1.9438 : 0.0;
    INS_TTG = INS_GS > 10.0 ? INS_DIST * 60.0 / INS_GS : 100000.0;
    return bearings;
}

// Solves the spherical right triangle that has the cross track as one side and the distance to the
// waypoint as hypotenuse. sqrt(q) is the tangent of the remaining side: 3 nm off track and 5 nm
// out leave 4 nm along it, and g is about atan(3/4), 37 degrees.
void desired_track(LegBearings bearings) {
    double a = INS_XTK * PI / 10850.04;  // nm to radians
    double b = INS_DIST_TO_WPT * PI / 10850.04;
    double ratio = std::cos(a) / std::cos(b);
    double q = ratio * ratio - 1.0;
    // Abreast of the waypoint the remaining side vanishes and q can drop to 0 or below; the
    // negated test also catches NaN.
    if (!(q > 0.0)) q = 1e-05;
    double g = std::atan(std::sin(a) / std::sqrt(q)) * RAD_TO_DEG;
    // Past the waypoint the bearing to it points backwards, so it is turned round and g changes
    // sign: on an eastbound leg without cross track, 270 - 180 + 0 gives 90. Alert 2 also ends the
    // INS hold on the heading bug.
    if (std::fabs(normalise_180(bearings.to_from - bearings.to_present)) > 90.0) {
        INS_ALERT = 2;
        INS_DSRTK = normalise_360(INS_BRG_TO - 180.0 + g);
    } else {
        if (INS_ALERT == 2) INS_ALERT = 0;
        INS_DSRTK = normalise_360(INS_BRG_TO - g);
    }
}

// Direct to the waypoint when far off the desired track or on it, else an intercept.
void steering_track() {
    double d = normalise_180(INS_BRG_TO - INS_DSRTK);
    double xtk = std::fabs(INS_XTK);
    if (d > 45.0 || d < -45.0 || xtk < 0.05) {
        INS_STEER_TRACK = INS_BRG_TO;
        return;
    }
    double tas_squared = INS_TAS * INS_TAS;
    double intercept = 45.0;
    // Close in, the intercept shrinks from about 45 degrees. At 400 knots the limit is 160000 /
    // 55000 = 2.9 nm, and at 1 nm the formula gives about 30.8 - 8.1 = 22.7 degrees. At zero
    // airspeed the limit is 0, so the division is not reached.
    if (!(xtk > tas_squared / 55000.0))
        intercept = (std::acos(unit_range(0.99 - xtk * 21000.0 / tas_squared)) - std::acos(0.99)) * RAD_TO_DEG;
    INS_STEER_TRACK = normalise_360(d > 0.0 ? INS_DSRTK + intercept : INS_DSRTK - intercept);
}

void waypoint_switching() {
    if (INS_LEG_CHANGE == 0 && INS_AUTO_SWITCH == 1 && INS_DIST < 3.0) {
        INS_ALERT = 0;
        play_once(SOUND_INS_WAYPOINT);
        INS_LEG_FROM = INS_LEG_TO;
        // Goes from 8 to 9 and from 9 to 1, passing over the present-position slot 0.
        INS_LEG_TO = INS_LEG_TO <= 8 ? INS_LEG_TO + 1 : 1;
    } else if (INS_TTG < 2.0 && INS_ALERT == 0) {
        INS_ALERT = 1;
    }
}

// The wind correction of the steering, averaged over the drift ring.
void wind_correction() {
    INS_WIND_DIR = normalise_360(ins_read(wind_direction));
    double wind_knots = ins_read(wind_speed);
    double sample = INS_TAS >= 75.0 ? wind_angle(INS_STEER_TRACK - INS_WIND_DIR, wind_knots) : 0.0;
    InsDriftRing& ring = INS_DRIFT_RING;
    if (ring.count > INS_DRIFT_SAMPLES || ring.index >= INS_DRIFT_SAMPLES) ring = {};
    ring.sample[ring.index] = sample;
    double sum = 0.0;
    // count grows after the sum, so while the ring fills, the newest sample joins one tick late:
    // the first tick yields 0, the second uses sample 0 alone. Once full, the new sample has
    // replaced the oldest and counts at once.
    for (int i = 0; i < ring.count; ++i) sum += ring.sample[i];
    INS_DRIFT_AVG = ring.count > 0 ? sum / ring.count : 0.0;
    if (ring.count < INS_DRIFT_SAMPLES) ++ring.count;
    ring.index = ring.index + 1 < INS_DRIFT_SAMPLES ? static_cast<std::uint8_t>(ring.index + 1) : 0;

    INS_STEER_HEADING = INS_STEER_TRACK + INS_DRIFT_AVG;
    INS_HDG_BUG_CMD = normalise_360(INS_STEER_HEADING - magnetic_variation.value);
}

// An undefined leg waypoint: the leg leapfrogs forward one step every 8 host ticks.
void skip_undefined_waypoints() {
    std::int32_t k = host_int(ins_read(tick_count)) % 8;
    if ((!ins_waypoint_defined(INS_LEG_FROM) || !ins_waypoint_defined(INS_LEG_TO)) && k < 4 && !skip_latch &&
        INS_NAV_STATE != 0) {
        skip_latch = true;
        // From leg 2 to 3 the steps give 4 to 3, then 4 to 5. The special cases keep both numbers
        // inside the table: a 9 restarts at 0 to 1, and 8 to 8, which would otherwise reach 10,
        // sends the to-waypoint to 1.
        if (INS_LEG_FROM == 9 || INS_LEG_TO == 9) {
            INS_LEG_FROM = 0;
            INS_LEG_TO = 1;
        } else if (INS_LEG_FROM == 8 && INS_LEG_TO == 8) {
            INS_LEG_TO = 1;
        } else if (INS_LEG_FROM < INS_LEG_TO) {
            INS_LEG_FROM += 2;
        } else {
            INS_LEG_TO += 2;
        }
    }
    if (k > 4) skip_latch = false;
}

// The desired track feeds the steering track, which feeds the wind correction, so the order is
// fixed. A leg switched on the way enters the geometry in the next tick; this one still steers by
// the old leg.
void steering(LegBearings bearings) {
    if (INS_NAV_STATE <= 0) {
        INS_DSRTK = 0.0;
        INS_ALERT = 0;
        return;
    }
    desired_track(bearings);
    steering_track();
    waypoint_switching();
    wind_correction();
    skip_undefined_waypoints();
}

void heading_wind_and_track() {
    INS_HEADING = ins_read(true_heading);
    bool navigating = INS_NAV_STATE > 0;
    double relative = INS_HEADING - INS_WIND_DIR;
    INS_HEADWIND = navigating ? std::cos(relative * DEG_TO_RAD) * wind_speed.value : 0.0;
    INS_DRIFT_ANGLE = navigating ? wind_angle(relative, wind_speed.value) : 0.0;
    INS_TRACK = normalise_360(INS_HEADING - INS_DRIFT_ANGLE);
    // A track of 5 against a desired 355 gives -350, which becomes 10.
    double tke = INS_TRACK - INS_DSRTK;  // both in [0, 360), so one step suffices
    if (tke >= 180.0) tke -= 360.0;
    if (tke < -180.0) tke += 360.0;
    INS_TKE = tke;
}

void acceleration() {
    std::int32_t second = host_int(ins_read(clock_seconds));
    if (INS_NAV_STATE == 0) {
        INS_ACCEL = 0.0;
        return;
    }
    if (second == accel_last_second) return;
    std::int64_t dt = std::int64_t{second} - accel_last_second;
    // The clock restarts at midnight: 86399 to 1 is -86398, and adding a day gives 2 seconds.
    if (dt < 0) dt += 86400;
    if (dt > 0) {
        double accel = (INS_GS - accel_previous_gs) * 52.4 / static_cast<double>(dt);
        INS_ACCEL = accel > 999.0 ? 999.0 : (accel < -999.0 ? -999.0 : accel);
    }
    accel_previous_gs = INS_GS;
    accel_last_second = second;
}

void send_heading_bug(double degrees) {
    trigger_key_event(KEY_AP_HEADING_BUG_SET, static_cast<std::uint32_t>(host_int(degrees)));
}

// The heading bug belongs to the INS, to a coupled radio, or to the crew.
void heading_bug_arbitration() {
    ins_read(ap_heading_bug);
    ins_read(ap_nav_hold);
    ins_read(ap_approach_hold);
    ins_read(dme_distance);
    ins_read(glideslope_flag);
    ins_read(localizer_deviation);
    ins_read(magnetic_heading);
    ins_read(gps_navigation);

    bool ins_powered = ELEC_POWER != 0 || INS_BATTERY_TICKS > 0;
    if (INS_NAV_STATE >= 1 && ins_powered && AP_HORIZONTAL_MODE == AP_HORIZONTAL_INS && INS_ALERT < 2 &&
        ins_waypoint_defined(INS_LEG_FROM) && ins_waypoint_defined(INS_LEG_TO)) {
        HDG_BUG_COUPLED = 1;
        send_heading_bug(INS_HDG_BUG_CMD);
    } else if ((ap_nav_hold.value == 1.0 || ap_approach_hold.value == 1.0) && gps_navigation.value == 0.0 &&
               (dme_distance.value >= 0.0 || glideslope_flag.value != 0.0 || localizer_deviation.value != 0.0)) {
        HDG_BUG_COUPLED = 1;
        ins_read(course_angle);
        double v = ins_read(localizer_deviation);
        // Grows with the deviation but stays under 30 degrees: 40 gives 15, 120 gives 22.5.
        double correction = 30.0 * v / (40.0 + std::fabs(v));
        send_heading_bug(magnetic_heading.value + course_angle.value + correction);
    } else if (HDG_BUG_COUPLED == 1) {
        // Hands the saved bug back once. The value read above may still be the coupled one, so
        // saving waits for the next tick.
        HDG_BUG_COUPLED = 0;
        trigger_key_event(KEY_AP_HEADING_BUG_SET, static_cast<std::uint32_t>(HDG_BUG_SAVED));
    } else {
        HDG_BUG_SAVED = host_int(ap_heading_bug.value);
    }
}

// INS power refills the reserve at once; without it the reserve loses one count a tick.
void battery() {
    if (ins_power.value != 0.0)
        INS_BATTERY_TICKS = 32400;
    else if (INS_BATTERY_TICKS > 0)
        --INS_BATTERY_TICKS;
}

}  // namespace

void ins_computer_reset() {
    simulation_rate = 1.0;
    skip_latch = false;
    accel_last_second = 0;
    accel_previous_gs = 0.0;
}

const bool INS_COMPUTER_LOADED = reset_at_load(ins_computer_reset);

// Refreshes shared inputs first, because later steps take their .value. With neither INS power nor
// reserve the computer is skipped and its results stand still, but the bug arbitration still runs
// so that a radio or the crew can have the bug.
void ins_stage() {
    ins_read(magnetic_variation);
    ins_read(ins_power);
    ins_read(mach);
    ins_read(aircraft_motion);
    ins_read(ground_velocity);
    ins_read(outside_temperature);
    read_simulation_rate();

    if (!(ins_power.value == 0.0 && INS_BATTERY_TICKS <= 0)) {
        if (INS_LEG_CHANGE == 0) {
            INS_NEW_FROM = INS_LEG_FROM;
            INS_NEW_TO = INS_LEG_TO;
        }
        if (INS_MSU_MODE != INS_MODE_ALIGN) {
            INS_ALIGN_RATE = 1.5e-05;
            INS_BAT_TEST_LENGTH = 270;
        }
        // NAV chosen with a status of 6 or more does not start navigation; the knob has to stay in
        // ALIGN until the status is lower.
        if (INS_MSU_MODE == INS_MODE_NAV && INS_ALIGN_STATUS < 6.0 && INS_NAV_STATE == 0) INS_NAV_STATE = 2;
        align();
        if (INS_MSU_MODE == INS_MODE_ALIGN && std::fabs(aircraft_motion.value) > 1.0) {
            INS_MALF_CODE = 4;
            INS_ACTION_CODE = 57;
        }
        if (INS_MSU_MODE == INS_MODE_OFF || INS_MSU_MODE == INS_MODE_ATT) {
            INS_MALF_CODE = 0;
            INS_ACTION_CODE = 0;
        }
        // Sampled before leg_geometry, so that the leg is measured from this tick's position.
        if (INS_NAV_STATE > 0) {
            InsPosition aircraft = ins_aircraft_position();
            INS_REF_LAT = aircraft.lat;
            INS_REF_LON = aircraft.lon;
        }
        steering(leg_geometry());
        heading_wind_and_track();
        acceleration();
    }
    heading_bug_arbitration();
    battery();
}
